#include "app/bars/find_bar.h"

#include "app/bars/bar_tool_bar.h"
#include "app/bars/find_history.h"
#include "app/controls/image_strip.h"
#include "app/controls/tool_bar_resources.h"
#include "app/util/dialog_units.h"
#include "res/string_table.h"
#include "view/log_view/log_view_widget.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>

namespace {

constexpr unsigned kFindBarTexts = 61468;

// The pieces of a comma list, empty ones skipped; a missing piece is empty.
QString Piece(const QStringList& pieces, int index)
{
    return index < pieces.size() ? pieces[index] : QString();
}

} // namespace

CFindBar::CFindBar(CIrcView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("218"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("1300"));
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setMaxCount(kFindHistoryLimit);
    m_combo->setFixedWidth(DialogUnitsToPixels(this, 114, 0).width());
    m_combo->lineEdit()->installEventFilter(this);

    m_toolBar = new CBarToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("1301"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    const QList<QPixmap> images = LoadBitmapImages(kFindBarBitmap, 16, qRgb(255, 0, 255));
    const QStringList texts = LoadResourceString(kFindBarTexts).split(u',', Qt::SkipEmptyParts);
    const struct
    {
        std::uint16_t command;
        const char* name;
        int image;
    } buttons[] = {{kFindNextCommand, "Edit.FindNext", 0}, {kFindPrevCommand, "Edit.FindPrev", 1}};
    for (int i = 0; i < 2; ++i) {
        QAction* action = m_toolBar->addAction(Piece(texts, i));
        action->setObjectName(QString::fromLatin1(buttons[i].name));
        action->setProperty("commandId", unsigned(buttons[i].command));
        if (buttons[i].image < images.size())
            action->setIcon(QIcon(images[buttons[i].image]));
        const std::uint16_t command = buttons[i].command;
        connect(action, &QAction::triggered, this, [this, command] { OnFind(command); });
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_combo);
    layout->addWidget(m_toolBar, 1);

    connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, [this] { OnTextChanged(); });
    connect(m_combo, &QComboBox::activated, this, [this] { OnTextChanged(); });
}

QStringList CFindBar::History() const
{
    QStringList history;
    for (int i = 0; i < m_combo->count(); ++i)
        history.push_back(m_combo->itemText(i));
    return history;
}

void CFindBar::ClearViewSelection()
{
    if (m_view)
        m_view->SetSelection(0, 0, 0, 0);
}

void CFindBar::AddToHistory(const QString& text)
{
    QStringList history = History();
    if (!AddFindHistory(history, text))
        return;
    // Changing the list must not change the field.
    const QSignalBlocker blocker(m_combo);
    QLineEdit* edit = m_combo->lineEdit();
    const int cursor = edit->cursorPosition();
    m_combo->clear();
    m_combo->addItems(history);
    m_combo->setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

void CFindBar::OnFind(std::uint16_t command)
{
    if (command != kFindNextCommand && command != kFindPrevCommand)
        return;
    const QString text = m_combo->currentText();
    if (text.isEmpty()) {
        ClearViewSelection();
        return;
    }
    AddToHistory(text);
    if (m_view)
        m_view->Find(text, command == kFindNextCommand);
}

void CFindBar::OnTextChanged()
{
    const QString text = m_combo->currentText();
    if (!m_view)
        return;
    if (text.isEmpty() || !m_view->FindNext(text, true))
        ClearViewSelection();
}

bool CFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_combo->lineEdit() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OnFind(key->modifiers() & Qt::ShiftModifier ? kFindPrevCommand : kFindNextCommand);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
