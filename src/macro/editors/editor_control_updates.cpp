#include "macro/editors/editor_control_updates.h"

#include "app/ui_update/update_ui.h"
#include "app/ui_update/update_ui_targets.h"

CEditorControlUpdates::CEditorControlUpdates(QWidget& dialog, CUpdateUiElements& elements, std::function<void()> pass)
    : m_elements(elements), m_controls(std::make_unique<CDialogControlsTarget>(dialog))
{
    m_elements.UIAddChildWindowContainer(m_controls.get());
    // The hook belongs to the dialog and runs only from the event loop.
    new CUpdateUiIdleHook(std::move(pass), &dialog);
}

CEditorControlUpdates::~CEditorControlUpdates()
{
    m_elements.UIRemoveChildWindowContainer(m_controls.get());
}
