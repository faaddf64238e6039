#include "EveryForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

// A picture of every form as first shown, for comparing the look before and
// after a change: runs only when TESSERA_FORM_PICTURES names the folder to
// write them to. Compare two such folders with e.g. `compare -metric AE`.
// TESSERA_FORM_PICTURES_LNG may name a language file to show the forms in.
TEST(FormPictures, EveryFormAsFirstShown)
{
    const QString out = qEnvironmentVariable("TESSERA_FORM_PICTURES");
    if (out.isEmpty())
        GTEST_SKIP() << "set TESSERA_FORM_PICTURES to a folder to take the pictures";

    TestFolders folders;
    folders.makeConfiguration(QStringLiteral("Line A"));
    const QString lng = qEnvironmentVariable("TESSERA_FORM_PICTURES_LNG");
    if (!lng.isEmpty()) {
        ASSERT_TRUE(QFile::copy(lng, folders.path(QStringLiteral("LANGUAGE/")) + QFileInfo(lng).fileName()));
        folders.writeFile(QStringLiteral("Tessera.xml"), "<Conf_Settings><lastlang><language>"
                                                             + QFileInfo(lng).completeBaseName().toUtf8()
                                                             + "</language></lastlang></Conf_Settings>");
        QString language = QFileInfo(lng).completeBaseName();
        folders.state.Lang_Table.Load_Language(folders.state.Language_Folder, language);
        folders.state.settings.Language_Name = language;
    }
    ScriptedPorts ports;
    const auto save = [&](QWidget &form, const QString &formName) {
        const QString name = formName + QStringLiteral(".png");
        form.show();
        QApplication::processEvents();
        EXPECT_TRUE(form.grab().save(QDir(out).filePath(name))) << name.toStdString();
        for (QTabWidget *tabs : form.findChildren<QTabWidget *>()) {
            if (tabs->window() != &form) // a tab of a dialog the form owns
                continue;
            for (int i = 1; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                const QString tabName = formName + QStringLiteral("-tab%1.png").arg(i);
                EXPECT_TRUE(form.grab().save(QDir(out).filePath(tabName))) << tabName.toStdString();
            }
        }
        form.hide();
    };

    forEachForm(folders, ports, save);
}
