// tessera-assets: the files the build makes for installing, drawn and written by
// the program's own code so that they cannot drift from it.
//
//   tessera-assets icons DIR            hicolor/<size>/apps/tessera.png, the SVG, tessera.ico
//   tessera-assets flag FILE.bmp        the flag of a language without its own
//   tessera-assets language CLI FILE    English.lng from CLI's lang-template (UTF-8
//                                       with a byte-order mark, CR LF line ends)

#include "gui/widgets/Logo.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "tessera-assets: %s\n", qPrintable(text));
    return 1;
}

bool writeFile(const QString &path, const QByteArray &data, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool saveImage(const QImage &image, const QString &path, const char *format, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

int icons(const QString &dir)
{
    QString error;
    const QDir out(dir);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = out.filePath(QStringLiteral("hicolor/%1x%1/apps/tessera.png").arg(size));
        if (!saveImage(makerLogo(size).toImage(), path, "PNG", &error))
            return fail(error);
    }
    if (!writeFile(out.filePath(QStringLiteral("hicolor/scalable/apps/tessera.svg")), makerLogoSvg(), &error))
        return fail(error);
    // The Windows programs' icon resource; a PNG inside when there is no ICO writer.
    if (!saveImage(makerLogo(256).toImage(), out.filePath(QStringLiteral("tessera.ico")), "ICO", &error)
        && !saveImage(makerLogo(48).toImage(), out.filePath(QStringLiteral("tessera.ico")), "BMP", &error))
        return fail(error);
    return 0;
}

// A neutral flag: a globe on a pale field, framed.
int flag(const QString &path)
{
    QImage image(48, 32, QImage::Format_RGB888);
    image.fill(QColor(0xE4, 0xE9, 0xEF));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x6B, 0x7B, 0x8C), 1.5));
    p.setBrush(Qt::NoBrush);
    const QRectF globe(14, 6, 20, 20);
    p.drawEllipse(globe);
    p.drawEllipse(globe.adjusted(5.5, 0, -5.5, 0));
    p.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    p.setPen(QPen(QColor(0xA0, 0xA8, 0xB0), 1));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    p.end();
    QString error;
    return saveImage(image, path, "BMP", &error) ? 0 : fail(error);
}

int language(const QString &cli, const QString &path)
{
    QProcess process;
    process.start(cli, {QStringLiteral("lang-template")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(QStringLiteral("%1 lang-template failed: %2")
                        .arg(cli, QString::fromLocal8Bit(process.readAllStandardError())));
    QByteArray text = process.readAllStandardOutput();
    text.replace("\r\n", "\n");
    text.replace("\n", "\r\n");
    QString error;
    return writeFile(path, QByteArray("\xEF\xBB\xBF") + text, &error) ? 0 : fail(error);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.at(0) == QLatin1String("icons"))
        return icons(args.at(1));
    if (args.size() == 2 && args.at(0) == QLatin1String("flag"))
        return flag(args.at(1));
    if (args.size() == 3 && args.at(0) == QLatin1String("language"))
        return language(args.at(1), args.at(2));
    return fail(QStringLiteral("usage: tessera-assets icons DIR | flag FILE.bmp | language CLI FILE.lng"));
}
