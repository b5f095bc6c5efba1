#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

CSheetPage OperateSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CAuthoritySettings;
    return SectionSheetPage(
        246, QStringLiteral("動作\\権限管理"), settings.authority,
        {
            CheckRow(1500, u"バンと同時にキックする(&B)", &S::kickWithBan),
            CheckRow(1501, u"キックするときメッセージの入力を求める(&K)", &S::inputKickMessage),
            TextRow(1502, u"デフォルトのキックメッセージ(&M)", &S::kickMessage, 450),
            CheckRow(1503, u"切断/退室するときOP権限が失われる場合は警告する(&W)", &S::warnsOfLoseOp),
            CheckRow(1504, u"OP権限の復活が可能であれば再入室する(&R)", &S::rejoinForRestoreOp),
            CheckRow(1505, u"OP権限を与えられたら自動OP配布処理をする(&D)", &S::distributeOp),
            IntegerRow(1506, u"自動OP機能を延滞させる時間(&T)", &S::autoOpDelay, 0, 60, u"秒"),
            CheckRow(1508, u"アドレスを扱うとき自動でマスク処理をする(&A)", &S::autoMasking),
            CheckRow(1509, u"ニックネームをマスクする(&N)", &S::maskNick),
            CheckRow(1510, u"ログインIDをマスクする(&L)", &S::maskLoginId),
            CheckRow(1511, u"ホスト名をマスクする(&H)", &S::maskHost),
        },
        services, EFieldErrorStyle::Balloon);
}
