// The peak memory of an advanced-page run over hostile pictures of a few
// hundred bytes each: eight copies of a sound 65500 x 65500 JPEG of 127
// bytes (arithmetic coded), and a GIF, BMP and TIFF stating 15000 x 15000
// pixels, a GIF and a BMP cut short. Prints what the run told and the
// process's peak resident memory; the goal is under 512 MiB.
#include "benchrounds.h"

#include "pagekit/pagerun.h"
#include "pages/createhtml.h"

#include "platform/ui.h"
#include "settings/program.h"

#include "testpictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace mosaicon;

namespace {

// Prints every message and answers it as a user who reads it would.
class PrintingUi final : public platform::Ui
{
public:
    int messageBox(const QString& text, int, const QString&) override
    {
        std::printf("told: %s\n", qPrintable(text));
        return platform::MsgBox::Ok;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> fileDialog(const platform::FileDialogRequest&) override { return {}; }
    std::optional<QColor> colorDialog(const QColor&) override { return {}; }
    bool showModal(const QString&, QObject*) override { return false; }
};

QStringList writeHostileFiles(const QString& folder)
{
    QList<std::pair<QString, QByteArray>> files;
    for (int i = 0; i < 8; ++i)
        files.append({QStringLiteral("arith%1.jpg").arg(i), hugeArithmeticJpeg()});
    files.append({QStringLiteral("huge.gif"), hugeStatedGif()});
    files.append({QStringLiteral("huge.bmp"), hugeStatedBmp()});
    files.append({QStringLiteral("huge.tif"), hugeStatedTiff()});
    files.append({QStringLiteral("cut.gif"), cutShortGif()});
    files.append({QStringLiteral("cut.bmp"), cutShortBmp()});
    QStringList paths;
    for (const auto& [name, bytes] : files) {
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        paths.append(file.fileName());
    }
    return paths;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PrintingUi printing;
    platform::setUi(&printing);
    QTemporaryDir dir;
    const QStringList pictures = writeHostileFiles(dir.path());

    Settings& s = freshProgramIn(dir.path());
    s.internet_dir = dir.path() + QStringLiteral("/web");
    s.thumb_size = QStringLiteral("100");
    s.thumb_quality = QString::number(benchQuality);
    s.thumb_style = ThumbStyle::WithBorders;
    s.use_thumbnail = true;
    s.auto_start_browser = false;

    QStringList templist;
    QStringList sources;
    PageLists lists;
    lists.templist = &templist;
    lists.o_original_location = &sources;
    lists.items = pictures;
    lists.selected = QList<bool>(pictures.size(), false);
    const auto run = start_page_run(lists, QStringLiteral("advhtml"));
    run->prompt().o_use_default_values.value = true;

    const Sample sample = measureWithMemory([&] { go_create_html(*run); });
    std::printf("page run over %lld hostile files: %.2f s wall, %.2f s CPU, peak resident %.0f MiB "
                "(+%.0f MiB during the run)  %s\n",
                qlonglong(pictures.size()), sample.wall, sample.cpu, sample.peakKb / 1024.0,
                sample.grownKb / 1024.0, verdict(sample.peakKb < 512 * 1024));
    return 0;
}
