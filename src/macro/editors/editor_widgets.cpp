#include "macro/editors/editor_widgets.h"

#include "macro/editors/action_table.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QTreeWidget* MakeEditorList(int controlId, const QStringList& headings, const std::vector<int>& widths, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::number(controlId));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->header()->setStretchLastSection(false);
    list->setHeaderLabels(headings);
    for (int column = 0; column < headings.size() && column < int(widths.size()); ++column)
        list->setColumnWidth(column, widths[size_t(column)]);
    TurnInputMethodOff(list);
    return list;
}

std::vector<int> EditorListWidths(const QTreeWidget& list)
{
    std::vector<int> widths;
    for (int column = 0; column < list.columnCount(); ++column)
        widths.push_back(list.columnWidth(column));
    return widths;
}

int SelectedListRow(const QTreeWidget& list)
{
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.indexOfTopLevelItem(selected.front());
}

void SelectListRow(QTreeWidget& list, int row)
{
    QTreeWidgetItem* item = list.topLevelItem(row);
    if (item == nullptr) {
        list.clearSelection();
        return;
    }
    list.setCurrentItem(item);
    item->setSelected(true);
    list.scrollToItem(item);
}

QPushButton* MakeEditorButton(int controlId, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(controlId));
    button->setAutoDefault(false);
    return button;
}

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

void LayOutListWindow(QWidget& window, QTreeWidget* list, std::span<const CEditorButton> commands,
                      std::span<const CEditorButton> closing, const QString& note,
                      const std::function<void(int)>& command)
{
    auto* buttons = new QVBoxLayout;
    const auto add = [&](const CEditorButton& entry) {
        QPushButton* button = MakeEditorButton(entry.controlId, QString::fromUtf16(entry.text), &window);
        QObject::connect(button, &QPushButton::clicked, &window, [command, id = entry.controlId] { command(id); });
        buttons->addWidget(button);
        return button;
    };
    for (const CEditorButton& entry : commands)
        add(entry);
    buttons->addStretch(1);
    for (size_t i = 0; i < closing.size(); ++i)
        add(closing[i])->setDefault(i == 0);
    auto* grid = new QGridLayout(&window);
    grid->addWidget(list, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(new QLabel(note, &window), 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
}

QComboBox* MakeEditorCombo(int controlId, bool editable, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(controlId));
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(16);
    return combo;
}

void TurnInputMethodOff(QWidget* widget)
{
    widget->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit() != nullptr)
        TurnInputMethodOff(combo->lineEdit());
}

void OfferInformationChoices(QComboBox& combo, const QStringList& choices)
{
    const QString text = combo.currentText();
    combo.clear();
    combo.addItems(choices);
    combo.setEditText(text);
}

void FillActionList(QComboBox& combo, const QString& command)
{
    for (const CEditorChoice& action : EditorActions())
        combo.addItem(QString::fromUtf16(action.name));
    combo.setCurrentIndex(FindEditorAction(command));
}

void ApplyWindowRectangle(QWidget& window, const CWindowRect& rectangle)
{
    if (rectangle.IsEmpty() || rectangle.right <= rectangle.left || rectangle.bottom <= rectangle.top)
        return;
    window.setGeometry(rectangle.left, rectangle.top, rectangle.right - rectangle.left,
                       rectangle.bottom - rectangle.top);
}

CWindowRect NormalWindowRectangle(const QWidget& window)
{
    const QRect normal = window.isMinimized() || window.isMaximized() ? window.normalGeometry() : window.geometry();
    return {normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
}

void PlaceEditorWindow(QWidget& window, QSize size, const CWindowRect& rectangle)
{
    window.resize(size);
    ApplyWindowRectangle(window, rectangle);
}

void StoreListWindowLayout(const QWidget& window, const QTreeWidget& list, CWindowLayout& layout)
{
    layout.rectangle = NormalWindowRectangle(window);
    layout.columnWidths = EditorListWidths(list);
}

CEditorListKeys::CEditorListKeys(QTreeWidget& list, Command edit, Command remove, Command up, Command down)
    : QObject(&list), m_edit(std::move(edit)), m_remove(std::move(remove)), m_up(std::move(up)), m_down(std::move(down))
{
    list.installEventFilter(this);
}

bool CEditorListKeys::Run(const Command& command)
{
    if (!command.run)
        return false;
    if (!command.enabled || command.enabled())
        command.run();
    return true;
}

bool CEditorListKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && key->key() == Qt::Key_Space)
        return Run(m_edit);
    if (modifiers == Qt::NoModifier && key->key() == Qt::Key_Delete)
        return Run(m_remove);
    if (modifiers == Qt::AltModifier && key->key() == Qt::Key_Up)
        return Run(m_up);
    if (modifiers == Qt::AltModifier && key->key() == Qt::Key_Down)
        return Run(m_down);
    return QObject::eventFilter(watched, event);
}
