#pragma once

#include <QComboBox>

// A drop-down list laid over one cell of a list, without typing. Space opens a closed list and closes
// an open one, which ends the edit; the arrow, page and Home / End keys open a closed list; Escape ends
// without a choice. Losing the focus ends the edit too. When the edit ends, Finished is emitted once
// (with the chosen text, or Cancelled) and the combo deletes itself.
class CInPlaceCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit CInPlaceCombo(QWidget* parent = nullptr);

    // Covers rect, offers choices with current chosen, and drops its list down.
    void Start(const QRect& rect, const QStringList& choices, const QString& current);
    void EndEdit(bool accepted);

signals:
    void Finished(const QString& text);
    void Cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_ended = false;
};
