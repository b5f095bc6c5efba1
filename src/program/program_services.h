#pragma once

#include "settings/wizard/setup_answers.h"

#include <QString>

#include <optional>

class QWidget;

// The two questions start-up may put to the user before the loop runs; tests answer them.
class IStartupDialogs
{
public:
    virtual ~IStartupDialogs() = default;
    // The refusal of a second process: a message box without an owner.
    virtual void ShowRefusal(const QString& caption, const QString& text) = 0;
    // The first-run wizard, modal on owner: the answers when it ended with Finish.
    virtual std::optional<CSetupAnswers> RunSetupWizard(const CServerListFile& hosts, QWidget* owner) = 0;
};

// The program's own: a critical message box and CSetupWizard.
class CStartupDialogs final : public IStartupDialogs
{
public:
    void ShowRefusal(const QString& caption, const QString& text) override;
    std::optional<CSetupAnswers> RunSetupWizard(const CServerListFile& hosts, QWidget* owner) override;
};
