#pragma once

#include <QWidget>

#include <cstdint>

class CIrcView;
class QComboBox;
class QToolBar;

inline constexpr std::uint16_t kFindNextCommand = 32891;
inline constexpr std::uint16_t kFindPrevCommand = 32892;

// The find bar (dialog 218): combo 1300 with the text and its history, and tool bar 1301 with "次へ"
// and "前へ". It searches the main view's log: typing searches from the top, the buttons (and Enter,
// Shift+Enter in the field) search on and wrap, beeping through the view when nothing is found.
class CFindBar : public QWidget
{
public:
    // The view must outlive the bar, or be replaced before it goes.
    explicit CFindBar(CIrcView* view, QWidget* parent = nullptr);

    void SetView(CIrcView* view) { m_view = view; }
    QComboBox* Combo() const { return m_combo; }
    QStringList History() const;

    // Edit.FindNext, Edit.FindPrev; the frame forwards its commands here.
    void OnFind(std::uint16_t command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text was typed or picked from the history.
    void OnTextChanged();
    void AddToHistory(const QString& text);
    void ClearViewSelection();

    CIrcView* m_view;
    QComboBox* m_combo;
    QToolBar* m_toolBar;
};
