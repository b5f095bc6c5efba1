#pragma once

#include "app/controls/text_drop_edit.h"
#include "core/settings/misc_settings.h"
#include "core/settings/window_layout_settings.h"
#include "platform/item_id.h"

#include <QDialog>

class QCheckBox;
class QMimeData;
class QPushButton;

// Where the multi-line dialog's text goes when the user sends it.
class IMultilineTextSender
{
public:
    virtual ~IMultilineTextSender() = default;
    // The item's lines, "\n" between them, as NOTICE when asked.
    virtual void SendMultilineText(ItemId item, const QString& text, bool notice) = 0;
};

// The dialog's edit: Shift+Enter asks to send, Ctrl+A selects everything, pasted text has its tabs
// turned into spaces, and it takes the focus when text is dragged over it.
class CMultilineEdit : public CTextDropEdit
{
    Q_OBJECT

public:
    explicit CMultilineEdit(QWidget* parent = nullptr);

    // Pastes the clipboard's text as a paste does.
    void PasteClipboard();

signals:
    void sendRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
};

// The modal editor of several lines to send to one item (dialog 216). It reads and writes the NOTICE
// choice of [Misc] and keeps its place in the [TextEditor] layout, which it writes to window.ini
// when it closes (not when the path is empty).
class CMultilineDlg : public QDialog
{
    Q_OBJECT

public:
    // name: the item's name for the caption. The settings must outlive the dialog; sender may be null.
    CMultilineDlg(ItemId item, const QString& name, const QString& text, bool focusEdit, CMiscSettings& misc,
                  CWindowLayout& layout, QString windowIniPath, IMultilineTextSender* sender,
                  QWidget* parent = nullptr);

    QString Text() const { return m_text; }
    bool SendAsNotice() const { return m_misc.textEditorSendNotice != 0; }
    CMultilineEdit* Edit() const { return m_edit; }

    // The buttons: 1 send, 2 cancel, 1262 remove empty lines, 1263 quote.
    void OnCommand(int id);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void ReadBack();
    void ReplaceText(const QString& text);
    void Close(int result);

    ItemId m_item;
    QString m_text;
    bool m_focusEdit;
    bool m_opened = false;
    CMiscSettings& m_misc;
    CWindowLayout& m_layout;
    QString m_windowIniPath;
    IMultilineTextSender* m_sender;
    CMultilineEdit* m_edit;
    QCheckBox* m_notice;
    QPushButton* m_send;
};
