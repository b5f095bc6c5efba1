#pragma once

#include <QDialog>
#include <QStringList>

class CIrcView;
class IBeeper;
class IUrlOpener;
class QLabel;

// The about box: the build line and the licence texts of what the program is built with, in a log
// view whose links open in the browser.
class CAboutDlg final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 200;

    CAboutDlg(IUrlOpener& urlOpener, IBeeper& beeper, QWidget* parent = nullptr);

    QLabel* BuildLine() const { return m_build; }
    CIrcView* TextView() const { return m_text; }

private:
    QLabel* m_build;
    CIrcView* m_text;
};

// The build line with the program's version in place of its "%s".
QString AboutBuildLine(const QString& version);
// The licence texts as lines: CR LF and LF ends, empty lines kept.
QStringList AboutTextLines(const QByteArray& text);
