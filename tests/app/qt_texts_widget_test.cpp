#include "app/startup/qt_texts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

TEST(QtTexts, MessageBoxButtonsSpeakJapanese)
{
    QTranslator* translator = InstallJapaneseQtTexts(*QCoreApplication::instance());
    if (translator == nullptr)
        GTEST_SKIP() << "Qt's Japanese translation is not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vesker"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")));
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("キャンセル")));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
