#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

CSheetPage KeywordSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CKeywordSettings;
    return SectionSheetPage(
        243, QStringLiteral("イベント\\キーワード"), settings.keyword,
        {
            CheckRow(1440, u"大文字と小文字を区別する(&C)", &S::checkCase),
            CheckRow(1441, u"URLをキーワードの対象にしない(&U)", &S::excludeUrl),
            CheckRow(1442, u"Noticeをキーワードの対象にしない(&N)", &S::excludeNotice),
            CheckRow(1443, u"非アクティブ状態でキーワードが来たらタイトルバーを点滅させる(&B)", &S::blinkOnKeyword),
            CheckRow(1444, u"正規表現を使用する(&R)", &S::useRegExp),
            LinesRow(1445, u"有効キーワード(&K)", &S::validKeys),
            LinesRow(1446, u"禁止キーワード(&I)", &S::invalidKeys),
        },
        services, EFieldErrorStyle::Balloon);
}
