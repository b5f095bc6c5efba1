#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

CSheetPage LogViewSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CLogViewSettings;
    return SectionSheetPage(
        247, QStringLiteral("動作\\ログ画面"), settings.logView,
        {
            CheckRow(1530, u"文章を範囲選択したとき自動でコピーする(&C)", &S::autoCopy),
            CheckRow(1531, u"チャンネルごとのログ表示位置を記憶する(&P)", &S::memorizePosition),
            CheckRow(1532, u"最新行の表示を維持する(&K)", &S::keepBottom),
            CheckRow(1533, u"アクティブかつ可視範囲外のログを全体ログに表示する(&I)", &S::outputUnvisibleLog),
            CheckRow(1534, u"アクティブなチャンネルのログを全体ログに表示する(&A)", &S::outputActiveLog),
            CheckRow(1543, u"URLをリンクさせる(&U)", &S::link),
            CheckRow(1544, u"リンクを新しいウィンドウで開く(&N)", &S::openNewWindow),
            IntegerRow(1535, u"チャンネルログの最大行数(&L)", &S::channelLogMaxLines, 1, 10000),
            IntegerRow(1537, u"全体ログの最大行数(&E)", &S::eventLogMaxLines, 1, 10000),
            IntegerRow(1539, u"行間(&G)", &S::lineSpacing, 0, 100),
            IntegerRow(1541, u"折り返し行の左余白(&W)    ※100以上で発言揃え", &S::wrapIndent, 0, 300),
            IntegerRow(1546, u"上余白(&T)", &S::topIndent, 0, 100),
            IntegerRow(1548, u"左余白(&F)", &S::leftIndent, 0, 100),
            IntegerRow(1550, u"右余白(&R)", &S::rightIndent, 0, 100),
            IntegerRow(1552, u"下余白(&B)", &S::bottomIndent, 0, 100),
            LinesRow(1545, u"リンク対象となるスキーム名(&S)", &S::schemes),
        },
        services, EFieldErrorStyle::Balloon);
}
