#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An integer field: a line edit with up and down buttons. The buttons step within the range and
// clamp; typing is not checked until the page validates, so a value out of range is reported rather
// than silently changed. The input method is off. objectName is the control id (set by the page);
// the edit inside carries the same name with ".edit".
class CIntegerEdit : public QWidget
{
    Q_OBJECT
public:
    explicit CIntegerEdit(QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum);
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }

    void SetValue(int value);
    QString Text() const;
    void SetText(const QString& text);
    QLineEdit* Edit() const { return m_edit; }

    // One step up or down from the value shown (the minimum when the text is no number), clamped.
    void StepBy(int steps);

private:
    QLineEdit* m_edit;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_minimum = 0;
    int m_maximum = 100;
};

// An integer field named by its control id, with its range.
CIntegerEdit* MakeIntegerField(int id, int minimum, int maximum);

// The value of a text as the field reads it: an optional sign and decimal digits, blanks around them
// allowed; false when it is not a 32-bit number.
bool ParseFieldInteger(const QString& text, int& value);
