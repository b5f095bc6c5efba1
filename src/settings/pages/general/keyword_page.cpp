#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

namespace {

using S = CKeywordSettings;
const QString kCaption = QStringLiteral("イベント\\キーワード");

class CKeywordPage : public CSectionPage<S>
{
public:
    CKeywordPage(S& target, const CPageServices& services)
        : CSectionPage(243, kCaption, target,
                       {
                           CheckRow(1440, u"大文字と小文字を区別する(&C)", &S::checkCase),
                           CheckRow(1441, u"URLをキーワードの対象にしない(&U)", &S::excludeUrl),
                           CheckRow(1442, u"Noticeをキーワードの対象にしない(&N)", &S::excludeNotice),
                           CheckRow(1443, u"非アクティブ状態でキーワードが来たらタイトルバーを点滅させる(&B)",
                                    &S::blinkOnKeyword),
                           CheckRow(1444, u"正規表現を使用する(&R)", &S::useRegExp),
                           LinesRow(1445, u"有効キーワード(&K)", &S::validKeys),
                           LinesRow(1446, u"禁止キーワード(&I)", &S::invalidKeys),
                       },
                       services, EFieldErrorStyle::Balloon)
    {}
};

} // namespace

CSheetPage KeywordSheetPage(CSettings& settings, const CPageServices& services)
{
    return {kCaption, [&settings, services] { return std::make_unique<CKeywordPage>(settings.keyword, services); }};
}
