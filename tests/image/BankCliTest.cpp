/*
 * Drives the "compile" and "inspect" commands of the command-line program against a configuration
 * prepared by ConfigurationFixture. The compile tests check that the command writes the same two
 * bank images as the in-process compile() and names the reason when it gives up. They also check
 * that it writes nothing when it fails. The inspect tests feed it good banks and banks damaged in
 * specific bytes and expect the decoded fields or the matching error. The last test forces the
 * second bank's replacement to fail inside a private mount namespace and checks that the first
 * bank is restored.
 */
#include "core/image/BankCompiler.h"

#include "ConfigurationFixture.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>

namespace {

using BankCli = ConfigurationFixture;

TEST_F(BankCli, CompileWritesTheSameBytesAsTheConfigurator)
{
    copyExample();
    const CliRun r = runCli({QStringLiteral("compile"), conf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Standard output lists bank1 and then bank2, each path on its own line.
    EXPECT_EQ(r.out, path(QStringLiteral("bin/bank1.bin")) + u'\n' + path(QStringLiteral("bin/bank2.bin")) + u'\n');
    const BankImages images = compile();
    EXPECT_EQ(TestFolders::readFile(path(QStringLiteral("bin/bank1.bin"))), images.bank1);
    EXPECT_EQ(TestFolders::readFile(path(QStringLiteral("bin/bank2.bin"))), images.bank2);
}

TEST_F(BankCli, CompileSaysWhyItGivesUp)
{
    // 250 rows with 600-byte names go past the device limit: the expected message reports 154267
    // bytes needed against 131072 allowed, 154267 − 131072 = 23195 too many.
    QByteArray tooMany;
    for (int i = 0; i < 250; ++i)
        tooMany += "<row Enable=\"Y\" Name=\"" + QByteArray(600, 'n') + "\"/>";
    const struct
    {
        const char *label;
        const char *parGen;
        QByteArray variables;
        // The placeholders are swapped for real paths in the loop below.
        QStringList arguments; // after "compile"; "CONF" stands for the configuration folder, "EXE" for the program's
        int code;
        const char *says;
    } cases[] = {
        {"malformed", "<Par_Gen><NTP_Server_URL></Par_Gen>", {}, {QStringLiteral("CONF")}, 3, "ParGen.xml: "},
        {"too large", nullptr,
            "<OPC_UA_Server><OPC_UA_Server_Variables>" + tooMany + "</OPC_UA_Server_Variables></OPC_UA_Server>",
            {QStringLiteral("CONF")}, 1, "do not fit into the device"},
        {"too large, in the chosen language", nullptr,
            "<OPC_UA_Server><OPC_UA_Server_Variables>" + tooMany + "</OPC_UA_Server_Variables></OPC_UA_Server>",
            {QStringLiteral("CONF"), QStringLiteral("--exe-folder"), QStringLiteral("EXE"),
                QStringLiteral("--language"), QStringLiteral("Italiano")},
            1, "Troppe variabili: 131072 byte al massimo, 154267 richiesti (23195 di troppo; 250 variabili, 4000 + "},
        {"no folder", nullptr, {}, {QStringLiteral("/nonexistent/Line B")}, 3, "no such configuration folder"},
        {"no argument", nullptr, {}, {}, 2, "compile takes one configuration folder"},
    };
    // The language file maps %1 to the bytes needed, %2 to the excess, %3 to the maximum, %4 to
    // the number of variables and %5 to the first term of the sum, as the expected Italian message
    // shows.
    folders.writeFile(QStringLiteral("LANGUAGE/Italiano.lng"),
        "STR27 = \xC2\xB6Troppe variabili: %3 byte al massimo, %1 richiesti (%2 di troppo; %4 variabili, "
        "%5 + %6 byte)\xC2\xB6\n");
    for (const auto &c : cases) {
        // Both inputs are removed first so that one case's files never reach the next.
        QFile::remove(path(QStringLiteral("ParGen.xml")));
        QFile::remove(path(QStringLiteral("OPC_UA_Server.xml")));
        if (c.parGen)
            folders.writeFile(path(QStringLiteral("ParGen.xml")), c.parGen);
        if (!c.variables.isEmpty())
            folders.writeFile(path(QStringLiteral("OPC_UA_Server.xml")), c.variables);
        QStringList arguments = c.arguments;
        for (QString &a : arguments)
            a = a == QLatin1String("CONF") ? conf : a == QLatin1String("EXE") ? folders.exeFolder() : a;
        const CliRun r = runCli(QStringList{QStringLiteral("compile")} + arguments);
        EXPECT_EQ(r.exitCode, c.code) << c.label;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << c.label << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.label;
        // A failed compile leaves no bank1 image behind.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("bin/bank1.bin")))) << c.label;
    }
}

// The inspector decodes what the compiler writes and catches damaged banks.
TEST_F(BankCli, InspectChecksBothKindsOfBank)
{
    copyExample();
    const BankImages good = compile();
    // Makes a damage step that writes a little-endian 32-bit value at the given offset.
    const auto patchU32 = [](int offset, quint32 value) {
        return [=](QByteArray &b) { qToLittleEndian(value, b.data() + offset); };
    };
    const struct
    {
        const char *label;
        const QByteArray &image;
        std::function<void(QByteArray &)> damage;
        QStringList options;
        int code;
        const char *says; // in the output, or in the errors when the code is not 0
    } cases[] = {
        {"parameter bank", good.bank1, {}, {}, 0, "1300 [0x514] device name                          \"line-a\""},
        {"parameter checksum", good.bank1, {}, {}, 0, "(sum of bytes 0 to 2043: "},
        {"a changed byte", good.bank1, [](QByteArray &b) { b[41] = 1; }, {}, 1, "the checksum is"},
        {"a text without its zero", good.bank1, [](QByteArray &b) { b.replace(80, 16, QByteArray(16, 'x')); }, {}, 1,
            "does not end with a zero byte"},
        {"reserved bytes that are not zero", good.bank1,
            [](QByteArray &b) {
                // The bytes at offsets 20 and 2000 are reserved; the expected message counts 2
                // non-zero bytes and reports offset 20 as the first.
                b[20] = 5;
                b[2000] = 1;
                // The checksum is the sum of bytes 0 to 2043, stored little-endian at offset 2044;
                // recomputing it means only the reserved bytes are reported, and the exit code
                // stays 0.
                quint32 sum = 0;
                for (int i = 0; i < 2044; ++i)
                    sum += quint8(b[i]);
                qToLittleEndian(sum, b.data() + 2044);
            },
            {}, 0, "reserved bytes: 2 not zero, the first at offset 20"},
        {"variable bank", good.bank2, {}, {}, 0,
            "28 [0x0001C] Add_Name                             0x8003A -> offset 58 \"T1\""},
        {"the NTP text", good.bank2, {}, {}, 0, "0x80031 -> offset 49 \"10.0.0.1\""},
        {"a name outside", good.bank2, patchU32(28, 0x90000), {}, 1,
            "the name address of variable 1 at offset 28 points outside"},
        {"an address below the base", good.bank2, patchU32(8, 0x7FFFF), {}, 1,
            "the NTP text address at offset 8 points outside"},
        {"a cut-off text", good.bank2, [](QByteArray &b) { b.chop(1); }, {}, 1, "without its zero byte"},
        {"too many records", good.bank2, [](QByteArray &b) { b[2] = 9; }, {}, 1, "do not lie inside the file"},
        {"unknown kind", good.bank2, [](QByteArray &b) { b.truncate(5); }, {}, 1, "--bank 1 or --bank 2"},
        {"kind named", good.bank2, [](QByteArray &b) { b.truncate(5); },
            {QStringLiteral("--bank"), QStringLiteral("2")}, 1, "less than the 16-byte header"},
        {"bad kind", good.bank2, {}, {QStringLiteral("--bank=3")}, 2, "--bank is 1"},
    };
    // One file is rewritten for each case.
    const QString file = folders.path(QStringLiteral("bank.bin"));
    for (const auto &c : cases) {
        QByteArray image = c.image;
        if (c.damage)
            c.damage(image);
        folders.writeFile(file, image);
        const CliRun r = runCli(QStringList{QStringLiteral("inspect"), file} + c.options);
        EXPECT_EQ(r.exitCode, c.code) << c.label << "\n" << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QLatin1String(c.says)))
            << c.label << "\n"
            << r.out.toStdString() << r.err.toStdString();
    }
    // A missing input file gives exit code 3.
    EXPECT_EQ(runCli({QStringLiteral("inspect"), folders.path(QStringLiteral("missing.bin"))}).exitCode, 3);
}

// When the second bank cannot replace its file (here a mount point, which rename
// refuses), the first is put back: the device is never offered a new parameter
// bank beside an old variable bank.
TEST_F(BankCli, APartialReplaceIsUndone)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    // The test is skipped where unshare is missing or mount namespaces are not permitted.
    if (unshare.isEmpty() || runProgram(unshare, {QStringLiteral("-m"), QStringLiteral("true")}).exitCode != 0)
        GTEST_SKIP() << "no mount namespace available";

    copyExample();
    ASSERT_EQ(runCli({QStringLiteral("compile"), conf}).exitCode, 0);
    const QString bank1 = path(QStringLiteral("bin/bank1.bin"));
    const QString bank2 = path(QStringLiteral("bin/bank2.bin"));
    const QByteArray old1 = TestFolders::readFile(bank1);
    const QByteArray old2 = TestFolders::readFile(bank2);
    // The new station name makes the next compile produce a bank1 that differs from the old one.
    folders.writeFile(
        path(QStringLiteral("ParGen.xml")), "<Par_Gen><PROFINET_NAME_STA>line-b</PROFINET_NAME_STA></Par_Gen>");
    const QString spare = folders.writeFile(QStringLiteral("spare.bin"), "spare");

    // Inside a private mount namespace the spare file is bind-mounted over bank2, so renaming onto
    // bank2 fails; "sh" fills $0, and spare, bank2, the program and conf become $1 to $4.
    const CliRun r = runProgram(unshare,
        {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"),
            QStringLiteral("-c"), QStringLiteral("mount --bind \"$1\" \"$2\" && exec \"$3\" compile \"$4\""),
            QStringLiteral("sh"), spare, bank2, QStringLiteral(TESSERA_CLI_PATH), conf});
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(bank2)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(bank1 + QStringLiteral(" was put back as it was"))) << r.err.toStdString();
    EXPECT_EQ(TestFolders::readFile(bank1), old1);
    EXPECT_EQ(TestFolders::readFile(bank2), old2);
    // Counting hidden files too shows that no temporary file is left in bin.
    EXPECT_EQ(QDir(path(QStringLiteral("bin"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace
