#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

namespace {

using S = CDccChatSettings;
const QString kCaption = QStringLiteral("DCC/CTCP\\チャット");

class CDccChatPage : public CSectionPage<S>
{
public:
    CDccChatPage(S& target, const CPageServices& services)
        : CSectionPage(255, kCaption, target,
                       {
                           ComboRow(1723, u"要求を受けたときの動作(&A)", &S::action, 61439),
                           CheckRow(1722, u"作成したチャットアイテムをアクティブにする(&S)", &S::activate),
                           IntegerRow(1720, u"要求ダイアログの最大表示数(&L)", &S::dialogLimit, 0, 100),
                       },
                       services, EFieldErrorStyle::Balloon)
    {}
};

} // namespace

CSheetPage DccChatSheetPage(CSettings& settings, const CPageServices& services)
{
    return {kCaption, [&settings, services] { return std::make_unique<CDccChatPage>(settings.dccChat, services); }};
}
