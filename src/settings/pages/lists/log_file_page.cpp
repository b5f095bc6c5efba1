#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

namespace {

constexpr int kPathUnits = 259;

} // namespace

CSheetPage LogFileSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CLogFileSettings;
    return SectionSheetPage(
        248, QStringLiteral("動作\\ログ保存"), settings.logFile,
        {
            FolderRow(1950, u"保存場所(&P)", &S::savePath, kPathUnits),
            CheckRow(1952, u"チャンネルログを保存する(&C)", &S::channelLogCheck),
            TextRow(1953, nullptr, &S::channelLogFormat, kPathUnits),
            CheckRow(1954, u"トークログを保存する(&T)", &S::talkLogCheck),
            TextRow(1955, nullptr, &S::talkLogFormat, kPathUnits),
            CheckRow(1956, u"DCCチャットログを保存する(&D)", &S::dccChatLogCheck),
            TextRow(1957, nullptr, &S::dccChatLogFormat, kPathUnits),
            CheckRow(1958, u"URLログを保存する(&U)", &S::urlLogCheck),
            TextRow(1959, nullptr, &S::urlLogFormat, kPathUnits),
            CheckRow(1960, u"記録開始マークを付ける(&H)", &S::headerCheck),
            TextRow(1961, nullptr, &S::headerFormat, kPathUnits),
            RadioRow(1962, nullptr, u"右記チャンネルのみ記録しない(&I)|右記チャンネルのみ記録する(&A)", &S::listType),
            LinesRow(1964, nullptr, &S::channels),
        },
        services, EFieldErrorStyle::Balloon);
}
