#include "view/balloon.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#define VESKER_X11_PROBE 1
#endif

CBalloonPlacement::CBalloonPlacement(const CUnreadSettings& settings)
    : m_position(settings.balloonPosition), m_freePoint(settings.balloonX, settings.balloonY),
      m_popupSeconds(settings.balloonPopupTime), m_suppressOnFullScreen(settings.balloonOnFullscreen != 0)
{}

QPoint CBalloonPlacement::TipPosition(const QRect& freeArea) const
{
    if (IsFreePosition())
        return m_freePoint;
    const int x = m_position & 2 ? freeArea.x() + freeArea.width() : freeArea.x();
    const int y = m_position & 1 ? freeArea.y() + freeArea.height() : freeArea.y();
    return {x, y};
}

int CBalloonPlacement::TimeoutMs() const
{
    if (m_popupSeconds <= 0)
        return 0;
    return m_popupSeconds > INT_MAX / 1000 ? INT_MAX : m_popupSeconds * 1000;
}

QRect CBalloonPlacement::BalloonRect(const QPoint& tip, const QSize& size, const QRect& area)
{
    const int areaRight = area.x() + area.width();
    const int areaBottom = area.y() + area.height();
    int left = tip.x() + size.width() > areaRight ? tip.x() - size.width() : tip.x();
    int top = tip.y() + size.height() > areaBottom ? tip.y() - size.height() : tip.y();
    left = std::max(area.x(), std::min(left, areaRight - size.width()));
    top = std::max(area.y(), std::min(top, areaBottom - size.height()));
    return {QPoint(left, top), size};
}

CBalloon::CBalloon(const CUnreadSettings& settings, QWidget* owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_title(new QLabel(this)), m_text(new QLabel(this)), m_settings(settings),
      m_fullScreenProbe(&IsForegroundWindowFullScreen)
{
    setObjectName(QStringLiteral("balloon"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);

    // Network text is shown as it stands: never as rich text, never as a link.
    for (QLabel* label : {m_title, m_text}) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setForegroundRole(QPalette::ToolTipText);
    }
    m_title->setObjectName(QStringLiteral("title"));
    m_text->setObjectName(QStringLiteral("text"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text->setWordWrap(true);

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(close, &QToolButton::clicked, this, &CBalloon::Hide);

    auto* head = new QHBoxLayout;
    head->addWidget(m_title, 1);
    head->addWidget(close, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 6, 8);
    layout->addLayout(head);
    layout->addWidget(m_text);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CBalloon::Hide);
}

void CBalloon::Show(const QString& title, const QString& text, int x, int y, int timeoutMs)
{
    m_timer.stop();
    // A title longer than the balloon is cut with an ellipsis.
    m_titleText = title;
    m_title->setText(QFontMetrics(m_title->font()).elidedText(title, Qt::ElideRight, kMaximumTextWidth));
    m_title->setVisible(!title.isEmpty());
    m_text->setText(text);
    // As wide as the longest line needs, wrapped at the maximum width.
    const QFontMetrics metrics(m_text->font());
    int width = 1;
    for (const QString& line : text.split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line) + 1);
    m_text->setFixedWidth(std::min(width, kMaximumTextWidth));
    adjustSize();

    const QPoint tip(x, y);
    QScreen* screen = QGuiApplication::screenAt(tip);
    if (!screen)
        screen = QGuiApplication::screenAt(tip - QPoint(1, 1));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(tip, size());
    setGeometry(CBalloonPlacement::BalloonRect(tip, size(), area));
    show();
    raise();
    if (timeoutMs > 0)
        m_timer.start(timeoutMs);
}

void CBalloon::Hide()
{
    m_timer.stop();
    hide();
}

QString CBalloon::Title() const
{
    return m_titleText;
}

QString CBalloon::Text() const
{
    return m_text->text();
}

bool CBalloon::ShowNotification(const QString& title, const QString& text)
{
    const CBalloonPlacement placement(m_settings);
    if (placement.SuppressedOnFullScreen() && m_fullScreenProbe && m_fullScreenProbe())
        return false;
    QScreen* screen = nullptr;
    if (placement.IsFreePosition())
        screen = QGuiApplication::screenAt(placement.TipPosition(QRect()));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint tip = placement.TipPosition(screen ? screen->availableGeometry() : QRect());
    Show(title, text, tip.x(), tip.y(), placement.TimeoutMs());
    return true;
}

void CBalloon::SetFullScreenProbe(std::function<bool()> probe)
{
    m_fullScreenProbe = std::move(probe);
}

void CBalloon::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Hide();
    event->accept();
}

#ifdef VESKER_X11_PROBE

namespace {

// The few xcb calls the probe makes, taken from the xcb library that the X11 platform has loaded.
struct XcbCalls
{
    decltype(&xcb_get_setup) getSetup = nullptr;
    decltype(&xcb_setup_roots_iterator) rootsIterator = nullptr;
    decltype(&xcb_intern_atom) internAtom = nullptr;
    decltype(&xcb_intern_atom_reply) internAtomReply = nullptr;
    decltype(&xcb_get_property) getProperty = nullptr;
    decltype(&xcb_get_property_reply) getPropertyReply = nullptr;
    decltype(&xcb_get_property_value) propertyValue = nullptr;
    decltype(&xcb_get_property_value_length) propertyValueLength = nullptr;

    bool Complete() const
    {
        return getSetup && rootsIterator && internAtom && internAtomReply && getProperty && getPropertyReply &&
               propertyValue && propertyValueLength;
    }
};

template <class F> void Resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
}

const XcbCalls* LoadXcb()
{
    static const XcbCalls calls = [] {
        XcbCalls c;
        void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return c;
        Resolve(library, "xcb_get_setup", c.getSetup);
        Resolve(library, "xcb_setup_roots_iterator", c.rootsIterator);
        Resolve(library, "xcb_intern_atom", c.internAtom);
        Resolve(library, "xcb_intern_atom_reply", c.internAtomReply);
        Resolve(library, "xcb_get_property", c.getProperty);
        Resolve(library, "xcb_get_property_reply", c.getPropertyReply);
        Resolve(library, "xcb_get_property_value", c.propertyValue);
        Resolve(library, "xcb_get_property_value_length", c.propertyValueLength);
        return c;
    }();
    return calls.Complete() ? &calls : nullptr;
}

xcb_atom_t Atom(const XcbCalls& x, xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        x.internAtomReply(connection, x.internAtom(connection, 1, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The 32-bit values of a window's property.
std::vector<uint32_t> Property(const XcbCalls& x, xcb_connection_t* connection, xcb_window_t window,
                               xcb_atom_t property, xcb_atom_t type)
{
    std::vector<uint32_t> values;
    xcb_get_property_reply_t* reply =
        x.getPropertyReply(connection, x.getProperty(connection, 0, window, property, type, 0, 64), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(x.propertyValue(reply));
        values.assign(data, data + x.propertyValueLength(reply) / 4);
    }
    std::free(reply);
    return values;
}

} // namespace

bool IsForegroundWindowFullScreen()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const XcbCalls* x = x11 ? LoadXcb() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!x || !connection)
        return false;
    const xcb_screen_t* root = x->rootsIterator(x->getSetup(connection)).data;
    const xcb_atom_t activeWindow = Atom(*x, connection, "_NET_ACTIVE_WINDOW");
    const xcb_atom_t state = Atom(*x, connection, "_NET_WM_STATE");
    const xcb_atom_t fullScreen = Atom(*x, connection, "_NET_WM_STATE_FULLSCREEN");
    if (!root || activeWindow == XCB_ATOM_NONE || state == XCB_ATOM_NONE || fullScreen == XCB_ATOM_NONE)
        return false;
    const std::vector<uint32_t> active = Property(*x, connection, root->root, activeWindow, XCB_ATOM_WINDOW);
    if (active.empty() || active[0] == xcb_window_t(XCB_WINDOW_NONE))
        return false;
    const std::vector<uint32_t> states = Property(*x, connection, active[0], state, XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), fullScreen) != states.end();
}

#else

bool IsForegroundWindowFullScreen()
{
    return false;
}

#endif
