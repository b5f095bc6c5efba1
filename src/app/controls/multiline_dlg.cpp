#include "app/controls/multiline_dlg.h"

#include "app/controls/multiline_text.h"
#include "app/util/window_rect.h"
#include "platform/wide_format.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

CMultilineEdit::CMultilineEdit(QWidget* parent) : CTextDropEdit(parent)
{
    setObjectName(QStringLiteral("1260"));
}

void CMultilineEdit::PasteClipboard()
{
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data)
        insertFromMimeData(data);
}

void CMultilineEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::ShiftModifier) {
        emit sendRequested();
        return;
    }
    if (event->key() == Qt::Key_A && modifiers == Qt::ControlModifier) {
        selectAll();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool CMultilineEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void CMultilineEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor = textCursor();
    cursor.insertText(PastedText(text));
    setTextCursor(cursor);
}

void CMultilineEdit::dragEnterEvent(QDragEnterEvent* event)
{
    setFocus(Qt::OtherFocusReason);
    if (event->mimeData()->hasText())
        QPlainTextEdit::dragEnterEvent(event);
    CTextDropEdit::dragEnterEvent(event);
}

CMultilineDlg::CMultilineDlg(ItemId item, const QString& name, const QString& text, bool focusEdit, CMiscSettings& misc,
                             CWindowLayout& layout, QString windowIniPath, IMultilineTextSender* sender,
                             QWidget* parent)
    : QDialog(parent), m_item(item), m_text(text), m_focusEdit(focusEdit), m_misc(misc), m_layout(layout),
      m_windowIniPath(std::move(windowIniPath)), m_sender(sender)
{
    setObjectName(QStringLiteral("216"));
    setWindowTitle(FormatString(u"複数行テキストの送信 - %s", name));
    setSizeGripEnabled(true);

    m_edit = new CMultilineEdit(this);
    m_notice = new QCheckBox(QStringLiteral("NOTICEで送信(&N)"), this);
    m_notice->setObjectName(QStringLiteral("1261"));
    auto* removeEmpty = new QPushButton(QStringLiteral("空行を削除(&T)"), this);
    removeEmpty->setObjectName(QStringLiteral("1262"));
    removeEmpty->setAutoDefault(false);
    auto* quote = new QPushButton(QStringLiteral("引用符(&Q)"), this);
    quote->setObjectName(QStringLiteral("1263"));
    quote->setAutoDefault(false);
    m_send = new QPushButton(QStringLiteral("送信(&S)"), this);
    m_send->setObjectName(QStringLiteral("1"));
    m_send->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル(C)"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_notice);
    buttons->addWidget(removeEmpty);
    buttons->addWidget(quote);
    buttons->addStretch(1);
    buttons->addWidget(m_send);
    buttons->addWidget(cancel);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(m_edit, 1);
    layoutBox->addLayout(buttons);
    setMinimumSize(layoutBox->minimumSize().expandedTo(QSize(360, 200)));

    m_edit->setPlainText(m_text);
    m_notice->setChecked(m_misc.textEditorSendNotice != 0);
    ApplyWindowRect(this, m_layout.rectangle);

    connect(m_edit, &CMultilineEdit::sendRequested, this, [this] { OnCommand(1); });
    connect(m_send, &QPushButton::clicked, this, [this] { OnCommand(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCommand(2); });
    connect(removeEmpty, &QPushButton::clicked, this, [this] { OnCommand(1262); });
    connect(quote, &QPushButton::clicked, this, [this] { OnCommand(1263); });

    if (m_text.isEmpty()) {
        m_edit->PasteClipboard();
        m_edit->moveCursor(QTextCursor::Start);
    }
}

void CMultilineDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    if (m_focusEdit)
        m_edit->setFocus(Qt::OtherFocusReason);
    else
        m_send->setFocus(Qt::OtherFocusReason);
}

void CMultilineDlg::ReadBack()
{
    m_text = m_edit->toPlainText();
    m_misc.textEditorSendNotice = m_notice->isChecked() ? 1 : 0;
}

void CMultilineDlg::ReplaceText(const QString& text)
{
    // One undoable step over the whole content.
    QTextCursor cursor(m_edit->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
}

void CMultilineDlg::OnCommand(int id)
{
    ReadBack();
    switch (id) {
    case QDialog::Accepted:
    case 2:
        Close(id);
        break;
    case 1262:
        ReplaceText(RemoveEmptyLines(m_text));
        break;
    case 1263:
        ReplaceText(QuoteLines(m_text));
        break;
    default:
        break;
    }
}

void CMultilineDlg::reject()
{
    OnCommand(2);
}

void CMultilineDlg::Close(int result)
{
    if (const CWindowRect rect = NormalWindowRect(this); rect.right > rect.left)
        m_layout.rectangle = rect;
    if (!m_windowIniPath.isEmpty())
        SaveWindowLayout(m_windowIniPath, LayoutWindow::TextEditor, m_layout);
    done(result);
    if (result == 1 && m_sender)
        m_sender->SendMultilineText(m_item, m_text, SendAsNotice());
}
