#include "core/settings/settings.h"
#include "settings/pages/general/position_picker.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

#include <QVBoxLayout>

namespace {

using S = CUnreadSettings;
const QString kCaption = QStringLiteral("イベント\\未読");
constexpr size_t kPositionField = 6;
constexpr size_t kXField = 7;
constexpr size_t kYField = 8;
constexpr int kFreePosition = 4;

class CUnreadPage : public CSectionPage<S>
{
public:
    CUnreadPage(S& target, const CPageServices& services)
        : CSectionPage(
              242, kCaption, target,
              {
                  CheckRow(1400, u"Noticeを未読としてカウントする(&N)", &S::countUnreadNotice),
                  CheckRow(1401, u"非アクティブ状態で未読が発生したらタイトルバーを点滅させる(&T)", &S::blinkOnUnread),
                  CheckRow(1402, u"非アクティブ状態の時の未読をバルーンで表示する(&B)", &S::balloonOnNoActive),
                  CheckRow(1403, u"最小化している時の未読をバルーンで表示する(&M)", &S::balloonOnMinimize),
                  CheckRow(1404, u"フルスクリーンアプリの起動中はバルーンを表示しない(&F)", &S::balloonOnFullscreen),
                  IntegerRow(1405, u"バルーンのポップアップ時間(&P)    ※0秒で無限", &S::balloonPopupTime, 0, 600,
                             u"秒"),
                  RadioRow(1407, u"バルーンの表示位置", u"左上(Q)|左下(A)|右上(W)|右下(S)|任意(&F)",
                           &S::balloonPosition),
                  IntegerRow(1412, u"&X :", &S::balloonX, -32767, 32767),
                  IntegerRow(1414, u"&Y :", &S::balloonY, -32767, 32767),
              },
              services, EFieldErrorStyle::Balloon)
    {
        auto* picker = new CPositionPicker;
        picker->setObjectName(QStringLiteral("1416"));
        Layout()->insertWidget(Layout()->count() - 1, picker, 0, Qt::AlignLeft);
        connect(picker, &CPositionPicker::Picked, this, [this](QPoint position) {
            static_cast<CIntegerEdit*>(Control(kXField))->SetValue(position.x());
            static_cast<CIntegerEdit*>(Control(kYField))->SetValue(position.y());
            PutRadio(RadioGroup(kPositionField), kFreePosition);
        });
    }
};

} // namespace

CSheetPage UnreadSheetPage(CSettings& settings, const CPageServices& services)
{
    return {kCaption, [&settings, services] { return std::make_unique<CUnreadPage>(settings.unread, services); }};
}
