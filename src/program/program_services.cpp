#include "program/program_services.h"

#include "app/util/ddx_error.h"
#include "settings/wizard/setup_wizard.h"

#include <QMessageBox>

void CStartupDialogs::ShowRefusal(const QString& caption, const QString& text)
{
    QMessageBox::critical(nullptr, caption, text);
}

std::optional<CSetupAnswers> CStartupDialogs::RunSetupWizard(const CServerListFile& hosts, QWidget* owner)
{
    CWidgetDdxErrorPresenter errors;
    CSetupWizard wizard(errors, hosts, owner);
    if (wizard.exec() != QDialog::Accepted)
        return std::nullopt;
    return wizard.Answers();
}
