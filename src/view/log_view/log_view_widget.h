#pragma once

#include "view/log_view/beeper.h"
#include "view/log_view/log_view_model.h"
#include "view/log_view/log_view_painter.h"
#include "view/log_view/qt_text_measurer.h"
#include "view/log_view/url_opener.h"
#include "view/theme_apply.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QTimer>

#include <vector>

// A log view: shows control-coded lines with their styles, colours, effects and links, wrapped to its
// width, and lets the user scroll, select, copy, find and open links. The state lives in the model;
// the widget draws it, turns input into model calls and repaints at most once a frame when lines
// arrive. The theme reaches it through ApplyAppearance.
class CIrcView : public QAbstractScrollArea, public IThemedLogView
{
    Q_OBJECT

public:
    static constexpr int kAutoScrollMs = 30;
    static constexpr int kFrameMs = 16;
    static constexpr int kHorizontalStep = 10;

    // The opener and the beeper must outlive the view.
    CIrcView(IUrlOpener& urlOpener, IBeeper& beeper, QWidget* parent = nullptr);

    void ApplyAppearance(const CLogViewAppearance& appearance) override;

    const CLogViewModel& Model() const { return m_model; }

    // Lines.
    int AddLine(const QString& line);
    bool EraseLines(int first, int count);
    void SetMaxLines(int limit);
    void Clear();
    void AttachLog(const QStringList& lines);
    int LineCount() const { return m_model.LineCount(); }
    QStringList Lines() const { return m_model.Lines(); }

    // Styles and layout values.
    int SetStyle(int number, const CThemeFont& font, ColorRef color, bool relayout = true);
    void SetUrlSchemes(const QStringList& schemes);
    void SetWrap(bool wrap);
    // Loads any image format Qt reads; none (an empty path) or a failed load shows the back colour only.
    bool SetBackgroundImage(const QString& path, int placement);

    // Position.
    int ScrollTo(int line, int row);
    int ScrollToBottomRow(int line, int row);
    int ScrollBy(int rows);
    CRowPosition GetTopPosition() { return m_model.TopPosition(); }
    bool IsAtBottom() { return m_model.IsAtBottom(); }

    // Hit testing with a point of the viewport.
    int HitTest(QPoint point, CTextPosition& position);

    // Selection and spans.
    QString GetSelectedText() const { return m_model.GetSelectedText(); }
    void SetSelection(int firstChar, int firstLine, int lastChar, int lastLine);
    QString GetRunTextAt(CTextPosition position, int mark) { return m_model.GetRunTextAt(position, mark); }
    int SelectSpan(CTextPosition position, int mark);

    // Opens a link's address: mode 0 follows the view's new-window bit, 1 the default handler, 2 a new
    // window. Only http, https and ftp addresses are opened.
    bool OpenUrl(const QString& url, int mode);

    // Find over the lines; Find searches on and then wraps, and beeps when nothing is found.
    bool FindNext(const QString& text, bool fromTop);
    bool FindPrevious(const QString& text, bool fromEnd);
    bool Find(const QString& text, bool forward);

signals:
    // The left button went up (after a selection, a click or a double click).
    void leftButtonReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ScheduleRefresh();
    void Refresh();
    void SyncScrollBars();
    // The horizontal range from the widest row shown, when lines are not wrapped.
    void SyncHorizontalBar();
    void OnVerticalAction(int action);
    void OnHorizontalAction(int action);
    void OnAutoScroll();
    void PageUp();
    void PageDown();
    QPoint TextPoint(QPoint viewportPoint) const { return viewportPoint + QPoint(m_scrollX, 0); }
    void RenderFrame();
    void UpdateCursor(QPoint point);

    IUrlOpener& m_urlOpener;
    IBeeper& m_beeper;
    CQtTextMeasurer m_measurer;
    CLogViewModel m_model;
    CLogViewLook m_look;

    QImage m_frame;
    quint64 m_frameGeneration = ~quint64(0);
    bool m_frameDirty = true;
    std::vector<QRect> m_linkRects;
    int m_scrollX = 0;

    QTimer m_refreshTimer;
    QTimer m_autoScrollTimer;
    bool m_selecting = false;
    QPoint m_lastMouse;
    int m_wheelRemainder = 0;
};
