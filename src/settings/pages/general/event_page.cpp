#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

CSheetPage EventSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CEventSettings;
    return SectionSheetPage(
        241, QStringLiteral("イベント"), settings.event,
        {
            CheckRow(1370, u"入室したチャンネルをアクティブにする(&C)      ※自動入室は無効", &S::activateOnJoin),
            CheckRow(1371, u"新規トークが来たときアイテムをアクティブにする(&T)", &S::activateOnTalk),
            CheckRow(1372, u"新規トークがNoticeの場合はトークアイテムを作成しない(&N)", &S::ignoreNoticeTalk),
            CheckRow(1373, u"キックされたら再入室する(&K)", &S::rejoinOnKick),
            ComboRow(1374, u"招待を受けたときの動作(&I)", &S::actionOnInvite, 61437),
            IntegerRow(1375, nullptr, &S::inviteDialogLimit, 0, 100, u"個"),
        },
        services, EFieldErrorStyle::Balloon);
}
