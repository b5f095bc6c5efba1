#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

CSheetPage DccSendSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CDccSendSettings;
    return SectionSheetPage(
        254, QStringLiteral("DCC/CTCP\\ファイル送信"), settings.dccSend,
        {
            IntegerRow(1700, u"最大同時送信数(&L)      ※0で無制限", &S::taskLimit, 0, 100),
            CheckRow(1702, u"送信タスクを追加したとき送受信ウィンドウを表示する(&S)", &S::showWindowOnNewTask),
            CheckRow(1703, u"送信タスクを追加したとき送信開始/予約する(&A)", &S::autoStart),
            CheckRow(1704, u"送信が完了したらタスクを削除する(&D)", &S::deleteFinishedTask),
            CheckRow(1705, u"ファイル名を正確に送信する(&F)", &S::fileNameExtend),
        },
        services, EFieldErrorStyle::Balloon);
}
