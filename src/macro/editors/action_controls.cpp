#include "macro/editors/action_controls.h"

#include "macro/editors/action_table.h"
#include "macro/editors/browse_file.h"
#include "macro/editors/editor_services.h"
#include "macro/editors/editor_widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

CActionControls::CActionControls(QWidget& dialog, CActionFields& fields, const CActionControlIds& ids,
                                 const QStringList& targets)
    : m_dialog(dialog), m_fields(fields), m_ids(ids)
{
    m_action = MakeEditorCombo(ids.action, false, &dialog);
    FillActionList(*m_action, fields.command);
    m_target = MakeEditorCombo(ids.target, true, &dialog);
    m_target->addItems(targets);
    m_target->setEditText(fields.target);
    m_information = MakeEditorCombo(ids.information, true, &dialog);
    OfferInformationChoices(*m_information, InformationChoices(fields.command));
    m_information->setEditText(fields.information);
    m_browse = MakeEditorButton(ids.browse, QStringLiteral("参照(&R)..."), &dialog);

    QObject::connect(m_target, &QComboBox::editTextChanged, &dialog,
                     [this](const QString& text) { m_fields.target = text; });
    QObject::connect(m_information, &QComboBox::editTextChanged, &dialog,
                     [this](const QString& text) { m_fields.information = text; });
}

void CActionControls::AddRows(QFormLayout& form) const
{
    form.addRow(QStringLiteral("動作(&A)"), m_action);
    form.addRow(QStringLiteral("動作先(&T)"), m_target);
    auto* informationRow = new QHBoxLayout;
    informationRow->addWidget(m_information, 1);
    informationRow->addWidget(m_browse);
    form.addRow(QStringLiteral("動作の情報(&P)"), informationRow);
}

bool CActionControls::Enabled(int id) const
{
    if (id == m_ids.target)
        return m_fields.UsesTarget();
    if (id == m_ids.information)
        return m_fields.UsesInformation();
    if (id == m_ids.browse)
        return m_fields.UsesBrowse();
    return false;
}

void CActionControls::ChooseAction(int position)
{
    if (m_action->currentIndex() != position)
        m_action->setCurrentIndex(position);
    OfferInformationChoices(*m_information, m_fields.ChooseAction(position));
}

void CActionControls::Browse(const CEditorServices& services)
{
    if (!m_fields.UsesBrowse() || !services.openFile)
        return;
    const CBrowseRequest request = MakeBrowseRequest(m_fields.command, m_fields.information);
    const std::optional<QString> chosen = services.openFile(&m_dialog, request.filter, request.file);
    if (chosen)
        m_information->setEditText(BrowsedInformation(request, *chosen));
}
