#pragma once

#include "platform/ini_file.h"
#include "support/temp_profile.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

// A test of one profile file in a private folder. Write puts the file's bytes in place and drops the ini
// layer's parsed copy, so that the next read sees them.
class ProfileFileTest : public ::testing::Test
{
protected:
    explicit ProfileFileTest(const QString& fileName) : fileName(fileName), path(folder.Path(fileName)) {}

    QString Write(const QByteArray& text)
    {
        folder.WriteBytes(fileName, text);
        IniDropCache(path);
        return path;
    }

    TempFolder folder;
    const QString fileName;
    const QString path;
};
