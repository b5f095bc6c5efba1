#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

CSheetPage ActionSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CActionSettings;
    return SectionSheetPage(
        245, QStringLiteral("動作"), settings.action,
        {
            CheckRow(1470, u"同一ユーザーによる多重起動を禁止する(&O)", &S::onceProfile),
            CheckRow(1471, u"終了時に確認メッセージを表示する(&Q)", &S::queryExit),
            CheckRow(1472, u"ホットキーでアクティブにする(&H)", &S::useHotKey),
            HotKeyRow(1473, u"キー(&K) :", &S::hotKey),
            CheckRow(1474, u"入力時にTABキーでニックネーム候補を表示する(&C)", &S::nicknameCorrection),
            CheckRow(1475, u"空行送信で最小化する(&M)", &S::minimizeOnSendEmpty),
            CheckRow(1476, u"最小化したときタスクトレイにアイコンを格納する(&T)", &S::minimizeToTray),
            ComboRow(1477, u"トレイからの復帰方法(&R)", &S::clickTypeForRestore, 61435),
            ComboRow(1478, u"ニックネーム重複時の動作(&N)", &S::actionOnNickUsed, 61436),
            CheckRow(1479, u"Whoisの情報をより詳細に取得する(&W)", &S::moreWhoisInfo),
            CheckRow(1480, u"前回終了時のログ表示/未読を復元する(&B)", &S::restoreState),
            IntegerRow(1481, nullptr, &S::maxRestoreLines, 1, 10000, u"行まで"),
        },
        services, EFieldErrorStyle::Beep);
}
