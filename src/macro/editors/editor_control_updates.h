#pragma once

#include <functional>
#include <memory>

class CDialogControlsTarget;
class CUpdateUiElements;
class QWidget;

// An editor's numbered controls kept in its update mechanism for as long as this lives, and the
// editor's pass over them run at each idle moment of the event loop. Made once the controls exist.
class CEditorControlUpdates
{
public:
    CEditorControlUpdates(QWidget& dialog, CUpdateUiElements& elements, std::function<void()> pass);
    ~CEditorControlUpdates();
    CEditorControlUpdates(const CEditorControlUpdates&) = delete;
    CEditorControlUpdates& operator=(const CEditorControlUpdates&) = delete;

private:
    CUpdateUiElements& m_elements;
    std::unique_ptr<CDialogControlsTarget> m_controls;
};
