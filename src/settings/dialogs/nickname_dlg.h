#pragma once

#include "platform/item_id.h"
#include "settings/dialogs/nickname_list.h"

#include <QDialog>

#include <functional>

class CModelessWindows;
class CServerTree;
class IDdxErrorPresenter;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The nickname dialog (211): a new nickname for the server, typed or picked from the saved list, and the
// away state (when the caller allows it). The saved list is rebuilt from the rows whenever the dialog
// ends, OK or not, so list edits survive a cancel.
class CNicknameDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 211;
    enum Control : int
    {
        kNick = 1160,
        kAway = 1161,
        kList = 1162,
        kAdd = 1163,
        kDelete = 1164,
        kUp = 1165,
        kDown = 1166,
    };

    // Starts with the server's own nick (its record's Nickname while none is known) and the away state
    // of its user modes. The saved list must outlive the dialog.
    CNicknameDlg(const CServerTree& tree, ItemId server, bool awayAllowed, QStringList& savedList,
                 IDdxErrorPresenter& errors, QWidget* parent = nullptr);

    ~CNicknameDlg() override;

    // Joins the set of modeless windows until the dialog is destroyed.
    void JoinModelessWindows(CModelessWindows* windows);

    QString Nick() const;
    bool Away() const;
    const CNicknameList& List() const { return m_list; }

    // The buttons' work; each acts only while its button is enabled.
    void AddNick();
    void DeleteNick();
    void MoveUp();
    void MoveDown();

    void accept() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows();
    void OnRowSelected();
    void UpdateButtons();

    QStringList& m_savedList;
    IDdxErrorPresenter& m_errors;
    CNicknameList m_list;
    QLineEdit* m_nick;
    QCheckBox* m_away;
    QListWidget* m_rows;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_up;
    QPushButton* m_down;
    bool m_showing = false;
    CModelessWindows* m_windows = nullptr;
};

// Asks for a nickname the way the dispatcher needs it: the nickname dialog over the owner window, shown
// modeless (no nested event loop) and kept in the set of modeless windows while it lives. The answer comes
// to the callback once, when the dialog ends (accepted and its nick, or not accepted), also when it is
// destroyed unanswered; at once (not accepted) for a server without a record. The away box is not offered.
class CNicknameAsker
{
public:
    using Done = std::function<void(bool accepted, const QString& nick)>;

    // The tree, the saved list, the presenter and the window set must outlive every dialog asked for;
    // owner and windows may be null.
    CNicknameAsker(const CServerTree& tree, QStringList& savedList, IDdxErrorPresenter& errors,
                   QWidget* owner = nullptr, CModelessWindows* windows = nullptr);

    void SetOwner(QWidget* owner) { m_owner = owner; }

    // The dialog it opened, or null.
    CNicknameDlg* AskNickname(ItemId server, Done done);

private:
    const CServerTree& m_tree;
    QStringList& m_savedList;
    IDdxErrorPresenter& m_errors;
    QWidget* m_owner;
    CModelessWindows* m_windows;
};

// The nickname dialog's caption: "ニックネームの変更 - " and the server's name.
QString NicknameDialogCaption(const CServerTree& tree, ItemId server);
