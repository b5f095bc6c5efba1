#pragma once

// What the program's offscreen tests share: the answers a user gives to start-up's dialogs and the
// frame's questions, and a profile of the test's own with its lock folder.

#include "app/frame/frame_services.h"
#include "core/server_tree/server_tree.h"
#include "program/program.h"

#include "support/user_answer_fakes.h"
#include "support/recording_sound_service.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>

// The wizard's answers and the refusal box, as a user would give and see them.
struct AnsweringDialogs final : IStartupDialogs
{
    void ShowRefusal(const QString& caption, const QString& text) override { refusals.append(caption + u'|' + text); }
    std::optional<CSetupAnswers> RunSetupWizard(const CServerListFile&, QWidget*) override
    {
        ++wizardRuns;
        return answers;
    }

    std::optional<CSetupAnswers> answers;
    int wizardRuns = 0;
    QStringList refusals;
};

inline QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ProgramTest : public ::testing::Test
{
protected:
    ProgramTest()
    {
        QDir().mkpath(folder.Path(QStringLiteral("run")));
        QFile::setPermissions(folder.Path(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // The profile is the folder of that name in the test's folder.
    CProgramOptions Options(AnsweringDialogs& answering, const QString& profile = QStringLiteral("profile"))
    {
        CProgramOptions options;
        options.programFolder = folder.Path(QStringLiteral("program"));
        options.commandLine.hasProfilePath = true;
        options.commandLine.profilePath = folder.Path(profile);
        options.userName = QStringLiteral("tester");
        options.runtimeFolder = folder.Path(QStringLiteral("run"));
        options.dialogs = &answering;
        options.questions = &questions;
        options.soundService = &sounds;
        return options;
    }

    void WriteGeneral(const QByteArray& text) { WriteProfileFile(QStringLiteral("general.ini"), text); }
    void WriteProfileFile(const QString& name, const QByteArray& bytes,
                          const QString& profile = QStringLiteral("profile"))
    {
        QDir().mkpath(folder.Path(profile));
        folder.WriteBytes(profile + u'/' + name, bytes);
    }

    TempFolder folder;
    AnsweringQuestions questions;
    CRecordingSoundService sounds;
};

inline ItemId FindChild(CServerTree& tree, ItemId server, const QString& name)
{
    for (ItemId child : tree.GetChildItems(server))
        if (tree.GetItemText(child) == name)
            return child;
    return kNoItem;
}
