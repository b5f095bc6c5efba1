#pragma once

#include "app/bars/effect_tags.h"
#include "app/ui_update/update_ui.h"
#include "app/ui_update/update_ui_targets.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLineEdit;
class QMenu;
class QToolBar;

// The effect bar (dialog 219): tool bar 1320 with bold, underline, reverse, stop effects, the text and
// back colour drop-downs and apply colour. Its buttons put tags into the input edit, which then gets the
// focus back. Its states come from its update map at idle.
class CEffectBar : public QWidget, public CUpdateUIEx<CEffectBar>
{
public:
    // The input edit may be null until it is set.
    explicit CEffectBar(QLineEdit* input, QWidget* parent = nullptr);
    ~CEffectBar() override;

    static const CUpdateUiRange<CEffectBar>* GetUpdateUiMap();

    void SetInputEdit(QLineEdit* input) { m_input = input; }
    QToolBar* ToolBar() const { return m_toolBar; }
    int TextColorIndex() const { return m_textColorIndex; }
    int BackColorIndex() const { return m_backColorIndex; }

    // 32882 to 32886; the frame forwards its menu and keys here.
    void OnCommand(std::uint16_t command);
    // A colour chosen from the pop-up of button 32888 (text) or 32889 (back); the button shows its swatch.
    void SetColorIndex(std::uint16_t button, int index);
    // The colour pop-up of a drop-down button.
    QMenu* ColorMenu(std::uint16_t button) const;

    // The tool-bar pass, run when the event loop is about to wait.
    void RunIdlePass() { UIUpdateToolBar(); }

private:
    void OnUpdateUi(std::uint16_t id);
    QAction* Action(std::uint16_t command) const;
    QMenu* MakeColorMenu(std::uint16_t button);

    QPointer<QLineEdit> m_input;
    QToolBar* m_toolBar;
    QMenu* m_textColorMenu = nullptr;
    QMenu* m_backColorMenu = nullptr;
    QList<QPixmap> m_images;
    int m_textColorIndex = 0;
    int m_backColorIndex = 0;
    std::unique_ptr<CToolBarUpdateTarget> m_toolBarTarget;
    CUpdateUiIdleHook* m_idleHook;
};
