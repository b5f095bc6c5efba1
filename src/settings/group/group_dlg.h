#pragma once

#include "settings/group/group_editor.h"

#include <QDialog>

#include <functional>
#include <memory>

class CModelessWindows;
class CServerTree;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct CSettings;

// One user group's name, policy and masks: the global masks and those of each server (and, for the
// first group, each channel). OK writes them and tells the owner, which refreshes the user list and
// saves the items. Modeless; deletes itself when closed.
class CGroupDlg final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 264;
    static constexpr int kMaxNameUnits = 63;
    static constexpr int kMaxMaskEditUnits = 450;

    CGroupDlg(CServerTree& tree, CSettings& settings, int group, std::function<void()> groupsChanged,
              CModelessWindows* modeless = nullptr, QWidget* owner = nullptr);
    ~CGroupDlg() override;

    int Group() const { return m_editor.Group(); }
    // The target of a tree item selected and the mask edit focused; with a mask, it fills the edit.
    void SelectTarget(ItemId item, const QString& mask = QString());

    void AddMasks();
    void DeleteMasks();
    void ClearMasks();
    void Accept();
    void UpdateButtons();

    QLineEdit* NameEdit() const { return m_name; }
    QCheckBox* PolicyBox(int bit) const;
    QTreeWidget* Targets() const { return m_targets; }
    QPlainTextEdit* MaskEdit() const { return m_maskEdit; }
    QListWidget* Masks() const { return m_masks; }
    QPushButton* Button(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CurrentTarget() const;
    void ShowTargetMasks();
    void RefreshTargetText(int target);
    void MoveSelectedToEdit();
    void OnPolicyClicked(int bit, bool checked);

    CServerTree& m_tree;
    CSettings& m_settings;
    CGroupEditor m_editor;
    std::function<void()> m_groupsChanged;
    CModelessWindows* m_modeless;
    int m_policy;
    std::vector<QTreeWidgetItem*> m_items; // by target
    QLineEdit* m_name;
    std::vector<QCheckBox*> m_policyBoxes;
    QTreeWidget* m_targets;
    QPlainTextEdit* m_maskEdit;
    QListWidget* m_masks;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_clear;
    QPushButton* m_ok;
};

// The six group dialogs: one per group at most.
class CGroupDialogs
{
public:
    using Factory = std::function<CGroupDlg*(int group)>;

    explicit CGroupDialogs(Factory factory) : m_factory(std::move(factory)) {}
    ~CGroupDialogs();
    CGroupDialogs(const CGroupDialogs&) = delete;
    CGroupDialogs& operator=(const CGroupDialogs&) = delete;

    // The open dialog of the group brought to the front, or a new one; null for a group out of range.
    CGroupDlg* OpenGroupDlg(int group);

private:
    Factory m_factory;
    std::array<CGroupDlg*, kUserGroupCount> m_open{};
};
