#pragma once

#include "core/server_tree/server_tree.h"
#include "platform/item_id.h"
#include "view/list_themes.h"
#include "view/log_view/log_buffer.h"
#include "view/log_view/log_view_widget.h"
#include "view/main_view/input_history.h"
#include "view/main_view/nick_completion.h"
#include "view/theme_apply.h"

#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <unordered_map>

struct CSettings;
class CUserListModel;
class IInputSender;
class IItemLogWriter;
class IMainViewHost;
class IRecentLinesStore;
class QMenu;

// The main pane: the log view of the item selected in the server tree with the input bar below it.
// It keeps one line buffer per tree item and switches them into the view as the tree's selection
// changes (it follows the tree itself: selection changes and deletions), turns what the user types into
// IRC lines, and saves and restores the channels' recent lines.
//
// Settings read when used: [LogView] ChannelLogMaxLines, MemorizePosition, KeepBottom, AutoCopy and
// OutputUnvisibleLog; [Action] MinimizeOnSendEmpty and MaxRestoreLines; the popup menu. UI thread only.
class CMainView : public QWidget, public IThemedMainView, private IServerTreeListener
{
    Q_OBJECT

public:
    static constexpr int kInputMaxLength = 450;

    struct Services
    {
        CServerTree& tree;
        const CSettings& settings;
        IUrlOpener& urlOpener;
        IBeeper& beeper;
        IInputSender* sender = nullptr;           // null: nothing is sent
        IMainViewHost* host = nullptr;            // the frame; null: no menus, no clipboard, no minimising
        IItemLogWriter* logWriter = nullptr;      // null: no log files
        const CUserListModel* userList = nullptr; // the rows that nicks are completed and found in
    };

    // Everything the services name must outlive the view.
    explicit CMainView(const Services& services, QWidget* parent = nullptr);
    ~CMainView() override;

    CIrcView* LogView() { return m_log; }
    QLineEdit* InputEdit() { return m_input; }
    // The item whose log the view shows.
    ItemId ShownItem() const { return m_shownItem; }

    // Logs.
    // Appends a line to the item's buffer (made on first use, kept within ChannelLogMaxLines), hands it
    // to the item's log file and shows it when the item is the one shown. Returns whether it was shown
    // (with OutputUnvisibleLog: whether the view is at its newest line).
    bool AddLine(ItemId item, const QString& line);
    // The view leaves `from` (its buffer keeps the position, or goes when the view shows no line) and
    // shows the buffer of `to`.
    void SwitchLog(ItemId from, ItemId to);
    // Erases a buffer (0: all) and clears the view when it showed it (always, for all).
    void DropLog(ItemId item);
    const CLogBuffer* Buffer(ItemId item) const;

    // Theme.
    void ApplyAppearance(const CLogViewAppearance& appearance) override;
    void ApplyInputBarTheme(const CInputBarTheme& theme) override;

    bool FindNext(const QString& text, bool fromTop) { return m_log->FindNext(text, fromTop); }
    bool FindPrevious(const QString& text, bool fromEnd) { return m_log->FindPrevious(text, fromEnd); }

    // The input bar. Submit is Enter with the modifier keys held (SubmitModifier bits).
    void Submit(int modifiers);
    void CompleteNickname();
    const CInputHistory& History() const { return m_history; }

    // Context menus at a point of the log view's viewport, or of the input edit; null when none.
    QMenu* LogContextMenuAt(QPoint point);
    QMenu* InputContextMenu();

    // The recent lines of the channels, in tree order; false when the store kept nothing.
    bool SaveLogs(IRecentLinesStore& store);
    // Puts the stored lines back into the buffers of the channels that exist, selects the channel that
    // was selected and scrolls it to where it was; false when the store held nothing.
    bool RestoreLogs(IRecentLinesStore& store);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnSelectionChanged(ItemId previous, ItemId current) override;
    void OnItemDeleting(ItemId item) override;
    bool HandleInputKey(QKeyEvent* event);
    void WalkHistory(bool up);
    void ShowMenu(QMenu* menu, QPoint global);
    void CopySelectionIfAuto();
    void LayOut();
    void TrimBuffer(CLogBuffer& buffer) const;
    QRect InputFrame() const;

    CServerTree& m_tree;
    const CSettings& m_settings;
    IInputSender* m_sender;
    IMainViewHost* m_host;
    IItemLogWriter* m_logWriter;
    const CUserListModel* m_userList;

    CIrcView* m_log;
    QLineEdit* m_input;
    CInputBarTheme m_inputTheme;
    CInputHistory m_history;
    CNickCompleter m_completer;
    std::unordered_map<ItemId, CLogBuffer> m_logs;
    ItemId m_shownItem = kNoItem;
    std::unique_ptr<QMenu> m_menu;
};
