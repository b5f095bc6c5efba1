#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

CSheetPage DccRecvSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CDccRecvSettings;
    return SectionSheetPage(
        253, QStringLiteral("DCC/CTCP\\ファイル受信"), settings.dccRecv,
        {
            FolderRow(1670, u"保存場所(&P)", &S::savePath, 259),
            ComboRow(1672, u"受信要求が来たときの動作(&A)", &S::actionOnRequest, 61438),
            IntegerRow(1673, u"最大同時受信数(&L)      ※0で無制限", &S::taskLimit, 0, 100),
            CheckRow(1675, u"受信タスクを追加したとき送受信ウィンドウを表示する(&S)", &S::showWindowOnNewTask),
            CheckRow(1676, u"受信タスクを追加したとき送受信ウィンドウを点滅させる(&B)", &S::blinkWindowOnNewTask),
            CheckRow(1677, u"自動受信するときレジュームする(&R)", &S::autoResume),
            CheckRow(1678, u"一定時間内にレジュームができなければ通常受信する(&C)", &S::resumeCancel),
            IntegerRow(1679, nullptr, &S::resumeWaitTime, 1, 120, u"秒内"),
        },
        services, EFieldErrorStyle::Balloon);
}
