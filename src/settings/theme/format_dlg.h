#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// The editor of one event format: its text (at most 255 units) and where it shows. A check value of
// 3 stands for a column the row does not have: that box is disabled.
class CFormatDlg final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 262;
    static constexpr int kMaxFormatUnits = 255;

    CFormatDlg(int row, int mainLog, int eventLog, const QString& format, QWidget* parent = nullptr);

    QString Format() const;
    bool ShowMainLog() const;
    bool ShowEventLog() const;
    QLineEdit* FormatEdit() const { return m_format; }
    QCheckBox* MainLogBox() const { return m_mainLog; }
    QCheckBox* EventLogBox() const { return m_eventLog; }

private:
    QLineEdit* m_format;
    QCheckBox* m_mainLog;
    QCheckBox* m_eventLog;
};
