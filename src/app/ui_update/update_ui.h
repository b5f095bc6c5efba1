#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The kinds of user-interface element an id can be shown in; also the pending bits of a state word.
inline constexpr std::uint16_t kUpdUiMenuPopup = 0x0001;
inline constexpr std::uint16_t kUpdUiMenuBar = 0x0002;
inline constexpr std::uint16_t kUpdUiChildWindow = 0x0004;
inline constexpr std::uint16_t kUpdUiToolBar = 0x0008;
inline constexpr std::uint16_t kUpdUiStatusBar = 0x0010;
// The types of every range of the frame, the transfer views and the effect bar.
inline constexpr std::uint16_t kUpdUiMenu = kUpdUiMenuPopup | kUpdUiMenuBar | kUpdUiToolBar;

// The state bits of an element.
inline constexpr std::uint16_t kUpdUiDisabled = 0x0100;
inline constexpr std::uint16_t kUpdUiChecked = 0x0200;
inline constexpr std::uint16_t kUpdUiChecked2 = 0x0400; // indeterminate
inline constexpr std::uint16_t kUpdUiRadio = 0x0800;
inline constexpr std::uint16_t kUpdUiDefault = 0x1000;
inline constexpr std::uint16_t kUpdUiText = 0x2000;
inline constexpr std::uint16_t kUpdUiClearDefault = 0x4000;
inline constexpr std::uint16_t kUpdUiPendingMask = 0x001F;

inline constexpr std::uint16_t kUpdUiEndId = 0xFFFF;

// One range of a map without its handler: ids first to last (inclusive) shown in the given types.
struct CUpdateUiSpan
{
    std::uint16_t first;
    std::uint16_t last;
    std::uint32_t types;
};

// A pop-up menu as the menu pass sees it: its items by position and their states.
class IUpdateUiMenu
{
public:
    virtual ~IUpdateUiMenu() = default;
    virtual int ItemCount() const = 0;
    // The command id of an item; 0 for separators and sub-menus.
    virtual std::uint16_t ItemId(int position) const = 0;
    virtual bool HasItem(std::uint16_t id) const = 0;
    virtual void ClearDefaultItem() = 0;
    virtual void SetItemState(std::uint16_t id, bool enabled, bool checked, bool isDefault) = 0;
    virtual void SetItemText(std::uint16_t id, const QString& text) = 0;
};

class IUpdateUiToolBar
{
public:
    virtual ~IUpdateUiToolBar() = default;
    virtual void SetButtonState(std::uint16_t id, bool enabled, bool checked, bool indeterminate, bool pressed) = 0;
};

class IUpdateUiStatusBar
{
public:
    virtual ~IUpdateUiStatusBar() = default;
    virtual void SetPaneText(int pane, const QString& text) = 0;
};

// A dialog whose controls carry the ids.
class IUpdateUiChildWindows
{
public:
    virtual ~IUpdateUiChildWindows() = default;
    virtual bool HasControl(std::uint16_t id) const = 0;
    virtual void SetControlEnabled(std::uint16_t id, bool enabled) = 0;
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetControlCheck(std::uint16_t id, int state) = 0;
    virtual void SetDefaultButton(std::uint16_t id) = 0;
    virtual void SetControlText(std::uint16_t id, const QString& text) = 0;
};

// The flat element list of one owner, its states and the application of the states to the registered
// elements. The handlers are called by the owner's map (CUpdateUIEx below); this part knows no owner.
class CUpdateUiElements
{
public:
    // Ranges in map order; the list ends with an end element.
    explicit CUpdateUiElements(const std::vector<CUpdateUiSpan>& ranges);

    void UIEnable(std::uint16_t id, bool enable, bool force = false);
    // 0 clear, 1 checked, 2 indeterminate.
    void UISetCheck(std::uint16_t id, int state, bool force = false);
    void UISetRadio(std::uint16_t id, bool pressed, bool force = false);
    // Making an item no longer the default clears the pop-up's default item at the next menu pass.
    void UISetDefault(std::uint16_t id, bool isDefault, bool force = false);
    // The text is applied once by the status-bar and child-window passes, then dropped.
    void UISetText(std::uint16_t id, const QString& text, bool force = false);

    void UIAddToolBar(IUpdateUiToolBar* toolBar);
    void UIAddStatusBar(IUpdateUiStatusBar* statusBar);
    void UIAddChildWindowContainer(IUpdateUiChildWindows* dialog);
    void UIRemoveToolBar(IUpdateUiToolBar* toolBar);
    void UIRemoveStatusBar(IUpdateUiStatusBar* statusBar);
    void UIRemoveChildWindowContainer(IUpdateUiChildWindows* dialog);

    // When on, a command from an accelerator for a disabled id is swallowed.
    void UISetBlockAccelerators(bool block) { m_blockAccelerators = block; }
    bool UIIsBlockingAccelerators() const { return m_blockAccelerators; }
    bool UIIsCommandBlocked(std::uint16_t id, bool fromAccelerator) const;

    // The states without calling any handler.
    void ApplyMenuStates(IUpdateUiMenu& menu);
    void ApplyToolBarStates(bool force);
    void ApplyStatusBarStates(bool force);
    void ApplyChildWindowStates(bool force);

    // The state word of the first element of the id, 0 when the id is not listed.
    std::uint16_t UIGetState(std::uint16_t id) const;
    QString UIGetText(std::uint16_t id) const;
    std::uint16_t PendingTypes() const { return m_pendingTypes; }
    // The length of the element list, its end element included.
    int ElementCount() const { return int(m_elements.size()); }

private:
    struct CElement
    {
        std::uint16_t id;
        std::uint16_t types;
        std::uint16_t state = 0;
        QString text;
    };

    // Sets the state bits in `set` and clears those in `clear` on every element of the id.
    void ChangeState(std::uint16_t id, std::uint16_t set, std::uint16_t clear, bool force);
    void MarkPending(CElement& element);

    std::vector<CElement> m_elements;
    std::uint16_t m_pendingTypes = 0;
    bool m_blockAccelerators = false;
    std::vector<IUpdateUiToolBar*> m_toolBars;
    std::vector<IUpdateUiStatusBar*> m_statusBars;
    std::vector<IUpdateUiChildWindows*> m_childWindows;
};

// One entry of an owner's map. The map is a static array of the owner that ends with an entry whose
// first id is kUpdUiEndId.
template <typename T> struct CUpdateUiRange
{
    std::uint16_t first;
    std::uint16_t last;
    std::uint32_t types;
    void (T::*handler)(std::uint16_t id);
};

// The update mechanism of an owner T, which derives from it and provides
//   static const CUpdateUiRange<T>* GetUpdateUiMap();
// The handlers decide the state of an id by calling the setters.
template <typename T> class CUpdateUIEx : public CUpdateUiElements
{
public:
    CUpdateUIEx() : CUpdateUiElements(Spans()) {}

    // Calls, for each range of the type in map order, its handler for every id of the range.
    void CallRangeHandlers(std::uint32_t typeMask)
    {
        for (const CUpdateUiRange<T>* range = T::GetUpdateUiMap(); range->first != kUpdUiEndId; ++range) {
            if (!(range->types & typeMask) || !range->handler)
                continue;
            for (unsigned id = range->first; id <= range->last; ++id)
                (static_cast<T*>(this)->*range->handler)(std::uint16_t(id));
        }
    }

    // A pop-up menu about to open: the first handler of each item's id, then every menu element's state.
    void UIUpdateMenu(IUpdateUiMenu& menu)
    {
        const int count = menu.ItemCount();
        for (int position = 0; position < count; ++position) {
            const std::uint16_t id = menu.ItemId(position);
            if (id == 0 || id == kUpdUiEndId)
                continue;
            for (const CUpdateUiRange<T>* range = T::GetUpdateUiMap(); range->first != kUpdUiEndId; ++range) {
                if ((range->types & kUpdUiMenuPopup) && range->handler && range->first <= id && id <= range->last) {
                    (static_cast<T*>(this)->*range->handler)(id);
                    break;
                }
            }
        }
        ApplyMenuStates(menu);
    }

    void UIUpdateToolBar(bool force = false)
    {
        CallRangeHandlers(kUpdUiToolBar);
        ApplyToolBarStates(force);
    }

    void UIUpdateStatusBar(bool force = false)
    {
        CallRangeHandlers(kUpdUiStatusBar);
        ApplyStatusBarStates(force);
    }

    void UIUpdateChildWindows(bool force = false)
    {
        CallRangeHandlers(kUpdUiChildWindow);
        ApplyChildWindowStates(force);
    }

    void UpdateDialogControls(bool force = false) { UIUpdateChildWindows(force); }

private:
    static std::vector<CUpdateUiSpan> Spans()
    {
        std::vector<CUpdateUiSpan> spans;
        for (const CUpdateUiRange<T>* range = T::GetUpdateUiMap(); range->first != kUpdUiEndId; ++range)
            spans.push_back({range->first, range->last, range->types});
        return spans;
    }
};
