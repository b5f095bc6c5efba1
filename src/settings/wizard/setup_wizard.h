#pragma once

#include "settings/wizard/setup_answers.h"

#include <QDialog>

class IDdxErrorPresenter;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The answer page: the server combo (filled from the host list), the nickname and the channel, each
// with its note.
class CSetupPage : public QWidget
{
    Q_OBJECT
public:
    explicit CSetupPage(QWidget* parent = nullptr);

    // Fills the server list; the host becomes the list's initial host unless one is already set.
    void SetHostList(const CServerListFile& list);
    void SetAnswers(const CSetupAnswers& answers);
    CSetupAnswers Answers() const;

private:
    QComboBox* m_host;
    QLineEdit* m_nickname;
    QLineEdit* m_channel;
};

// The first-run wizard: a welcome page, the answer page and a closing page, with Back, Next, Finish
// and Cancel of its own. Leaving the answer page either way checks its fields; an invalid field keeps
// the page and shows its error on the field.
class CSetupWizard : public QDialog
{
    Q_OBJECT
public:
    // Button control ids, as a wizard sheet numbers them.
    enum Button : int { kBack = 12323, kNext = 12324, kFinish = 12325, kCancel = 2 };

    CSetupWizard(IDdxErrorPresenter& errors, const CServerListFile& hosts, QWidget* parent = nullptr);

    int CurrentPage() const;
    CSetupAnswers Answers() const { return m_setupPage->Answers(); }
    CSetupPage* SetupPage() const { return m_setupPage; }

    void GoBack();
    void GoNext();

private:
    bool LeaveSetupPage();
    void ShowPage(int index);

    IDdxErrorPresenter& m_errors;
    QStackedWidget* m_pages;
    CSetupPage* m_setupPage;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_finish;
    QPushButton* m_cancel;
};
