#include "app/frame/menus/main_menu_table.h"

#include "app/controls/command_actions.h"
#include "app/ui_update/update_ui_targets.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Positions the user's popup menu names by path stay fixed: Server 0 connect, 1 disconnect, 5 nick,
// 10 new server, 11 new channel; Channel 0 join, 1 part, 4 topic, 5 modes; Edit 3 copy, 4 paste,
// 14 clear the log.
constexpr CMainMenuRow kRows[] = {
    {0, 0, u"サーバー(&S)"},
    {1, 32772, u"接続(&C)"},
    {1, 32773, u"切断(&D)"},
    {1, 32774, u"メッセージを付けて切断(&M)..."},
    {1, 32775, u"再接続の中止(&R)"},
    {1, 0, u"-"},
    {1, 32776, u"ニックネームの変更(&N)..."},
    {1, 32777, u"離席(&W)"},
    {1, 32778, u"メッセージを付けて離席(&G)..."},
    {1, 32779, u"公開チャンネル一覧(&L)..."},
    {1, 0, u"-"},
    {1, 32782, u"新規サーバー(&A)..."},
    {1, 32783, u"新規チャンネル(&H)..."},
    {1, 0, u"-"},
    {1, 32780, u"すべてのチャンネルに入室(&J)"},
    {1, 32781, u"すべてのチャンネルから退室(&P)"},
    {1, 0, u"-"},
    {1, 32784, u"サーバーの削除(&X)"},
    {1, 32785, u"サーバーの設定(&E)..."},
    {1, 0, u"-"},
    {1, 57665, u"終了(&Q)"},

    {0, 0, u"チャンネル(&C)"},
    {1, 32810, u"入室(&J)"},
    {1, 32811, u"退室(&P)"},
    {1, 32812, u"メッセージを付けて退室(&Q)..."},
    {1, 0, u"-"},
    {1, 32813, u"表題(&T)..."},
    {1, 32814, u"属性(&M)..."},
    {1, 32815, u"招待(&I)..."},
    {1, 0, u"-"},
    {1, 32816, u"BAN リスト(&B)..."},
    {1, 32817, u"BAN 例外リスト(&E)..."},
    {1, 32818, u"招待リスト(&V)..."},
    {1, 32819, u"ReOp リスト(&R)..."},
    {1, 32820, u"自動オペレーターリスト(&O)..."},
    {1, 0, u"-"},
    {1, 32821, u"ログフォルダを開く(&F)"},
    {1, 0, u"-"},
    {1, 32822, u"チャンネルの削除(&D)"},
    {1, 32823, u"チャンネルの設定(&S)..."},

    {0, 0, u"ユーザー(&U)"},
    {1, 32840, u"オペレーター権限を与える(&O)"},
    {1, 32841, u"オペレーター権限を奪う(&D)"},
    {1, 32842, u"発言権を与える(&V)"},
    {1, 32843, u"発言権を奪う(&R)"},
    {1, 32844, u"キック(&K)"},
    {1, 32845, u"BAN(&B)"},
    {1, 0, u"-"},
    {1, 0, u"CTCP(&C)"},
    {2, 32846, u"PING(&P)"},
    {2, 32847, u"TIME(&T)"},
    {2, 32848, u"USERINFO(&U)"},
    {2, 32849, u"CLIENTINFO(&C)"},
    {2, 32850, u"VERSION(&V)"},
    {1, 32851, u"ファイル送信(&F)..."},
    {1, 32852, u"DCC チャット(&H)"},
    {1, 0, u"-"},
    {1, 0, u"グループに追加(&G)"},
    {2, 32853, u"グループ1..."},
    {2, 32854, u"グループ2..."},
    {2, 32855, u"グループ3..."},
    {2, 32856, u"グループ4..."},
    {2, 32857, u"グループ5..."},
    {2, 32858, u"グループ6..."},
    {1, 0, u"-"},
    {1, 32859, u"WHOIS(&W)"},
    {1, 32860, u"トーク(&T)"},
    {1, 32861, u"IP アドレスをコピー(&I)"},

    {0, 0, u"編集(&E)"},
    {1, 57643, u"元に戻す(&U)"},
    {1, 0, u"-"},
    {1, 57635, u"切り取り(&T)"},
    {1, 57634, u"コピー(&C)"},
    {1, 57637, u"貼り付け(&V)"},
    {1, 32880, u"引用して貼り付け(&Q)"},
    {1, 32881, u"自分の IP アドレスを貼り付け(&I)"},
    {1, 57632, u"入力を消去(&D)"},
    {1, 0, u"-"},
    {1, 57636, u"検索(&F)"},
    {1, 32891, u"次を検索(&N)"},
    {1, 32892, u"前を検索(&P)"},
    {1, 0, u"-"},
    {1, 0, u"特殊効果(&E)"},
    {2, 32882, u"太字(&B)"},
    {2, 32883, u"下線(&U)"},
    {2, 32884, u"反転(&R)"},
    {2, 32885, u"特殊効果停止(&S)"},
    {2, 0, u"-"},
    {2, 32887, u"特殊効果バー(&C)"},
    {1, 32893, u"ログを消去(&L)..."},
    {1, 32894, u"イベントログを消去(&G)..."},
    {1, 0, u"-"},
    {1, 32895, u"複数行の編集(&M)..."},

    {0, 0, u"表示(&V)"},
    {1, 32980, u"メニューバー(&M)"},
    {1, 59392, u"ツールバー(&T)"},
    {1, 59393, u"ステータスバー(&S)"},
    {1, 0, u"-"},
    {1, 32981, u"チャンネルリスト(&C)"},
    {1, 32982, u"ユーザーリスト(&U)"},
    {1, 32983, u"イベントログ(&E)"},
    {1, 32984, u"ファイル転送(&D)"},
    {1, 0, u"-"},
    {1, 32985, u"すべてのイベント(&A)"},
    {1, 32986, u"URL ログ(&R)"},
    {1, 32987, u"プロトコルログ(&P)"},
    {1, 0, u"-"},
    {1, 0, u"移動(&N)"},
    {2, 33011, u"前のアイテム(&P)"},
    {2, 33012, u"次のアイテム(&N)"},
    {2, 33013, u"前の未読アイテム(&U)"},
    {2, 33014, u"次の未読アイテム(&R)"},
    {1, 0, u"-"},
    {1, 32988, u"通知バルーン(&B)"},
    {1, 32989, u"ツールバーの固定(&L)"},
    {1, 32990, u"ペインのグリッパー(&G)"},
    {1, 32991, u"常に手前に表示(&F)"},

    {0, 0, u"オプション(&O)"},
    {1, 32950, u"設定(&S)..."},
    {1, 0, u"-"},
    {1, 32951, u"ポップアップメニューの編集(&P)..."},
    {1, 32952, u"マクロ(&M)..."},
    {1, 0, u"-"},
    {1, 32953, u"グループ1..."},
    {1, 32954, u"グループ2..."},
    {1, 32955, u"グループ3..."},
    {1, 32956, u"グループ4..."},
    {1, 32957, u"グループ5..."},
    {1, 32958, u"グループ6..."},

    {0, 0, u"ヘルプ(&H)"},
    {1, 57670, u"ヘルプ(&H)"},
    {1, 33010, u"Vesker のウェブサイト(&W)"},
    {1, 0, u"-"},
    {1, 57664, u"バージョン情報(&A)..."},
};

void AddItem(QMenu& menu, const CMainMenuRow& row, ICommandActions& actions)
{
    if (row.id == 0) {
        menu.addSeparator();
        return;
    }
    QAction* action = actions.CommandAction(row.id);
    if (!action)
        return;
    action->setText(QString::fromUtf16(row.text));
    menu.addAction(action);
}

} // namespace

std::span<const CMainMenuRow> MainMenuRows()
{
    return kRows;
}

QList<QMenu*> BuildMainMenu(QMenuBar& bar, ICommandActions& actions)
{
    QList<QMenu*> popups;
    QMenu* popup = nullptr;
    QMenu* sub = nullptr;
    for (const CMainMenuRow& row : kRows) {
        const QString text = QString::fromUtf16(row.text);
        if (row.depth == 0) {
            popup = bar.addMenu(text);
            popups.append(popup);
            sub = nullptr;
        } else if (row.depth == 1 && popup) {
            sub = nullptr;
            if (row.id == 0 && text != u"-")
                sub = popup->addMenu(text);
            else
                AddItem(*popup, row, actions);
        } else if (row.depth == 2 && sub) {
            AddItem(*sub, row, actions);
        }
    }
    return popups;
}

std::uint16_t MenuCommandAtPath(const QList<QMenu*>& popups, const QString& path)
{
    const QStringList parts = path.split(u',');
    if (parts.size() < 2)
        return 0;
    bool ok = false;
    const int top = parts[0].trimmed().toInt(&ok);
    if (!ok || top < 0 || top >= popups.size())
        return 0;
    QMenu* menu = popups[top];
    for (int i = 1; i < parts.size(); ++i) {
        const int position = parts[i].trimmed().toInt(&ok);
        const QList<QAction*> items = menu->actions();
        if (!ok || position < 0 || position >= items.size())
            return 0;
        QAction* item = items[position];
        if (i + 1 < parts.size()) {
            if (!item->menu())
                return 0;
            menu = item->menu();
            continue;
        }
        if (item->isSeparator() || item->menu())
            return 0;
        return ActionCommandId(item);
    }
    return 0;
}
