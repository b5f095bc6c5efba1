#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

CSheetPage DccChatSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CDccChatSettings;
    return SectionSheetPage(255, QStringLiteral("DCC/CTCP\\チャット"), settings.dccChat,
                            {
                                ComboRow(1723, u"要求を受けたときの動作(&A)", &S::action, 61439),
                                CheckRow(1722, u"作成したチャットアイテムをアクティブにする(&S)", &S::activate),
                                IntegerRow(1720, u"要求ダイアログの最大表示数(&L)", &S::dialogLimit, 0, 100),
                            },
                            services, EFieldErrorStyle::Balloon);
}
