/*
 * Writes, for one image of a page run, an HTML page showing it at full size, or hands back the
 * image's own reference when no such page is made. create_full_img_page asks through the run's
 * prompt and names the page in the image's folder. It then adds the page and image to the run's
 * scripts and builds the page in a TextFile: heading, banner, title, then the image with its
 * associated text placed by the layout setting. The run saves the page.
 */
#include "pages/fullimagepage.h"

#include "pagekit/imageheaders.h"
#include "pagekit/pageblocks.h"
#include "pagekit/pagerun.h"
#include "pagekit/textfile.h"
#include "pagekit/thumbnails.h"

#include "settings/associatedtext.h"
#include "settings/program.h"

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace mosaicon {

namespace {

// The prompt exchange of a full-size page: the preview, the image's stored
// title, and the image's path shown but not editable.
bool askForImagePage(PageRun& run, const QString& image_path)
{
    PageProposal proposal;
    proposal.frameCaption = QStringLiteral("File Name For The HTML page");
    proposal.titleFrom = TitleFrom::PictureRecord;
    proposal.fileName = image_path;
    proposal.picture = image_path;
    proposal.nameBox = NameBox::LockedForPicture;
    return run.askForPage(proposal);
}

// The image with its title and associated text, placed by the layout.
void writeImageAndText(TextFile& page, const QString& imageLine, const QString& title, const QString& key)
{
    const Settings& s = settings();
    const QString text = s.full_img_use_text ? associated_page_text(key, s.preformatted_text) : QString();
    const QString layout = s.full_img_layout;
    const auto image = [&] { page.line(imageLine); };
    const auto textBlock = [&] { write_text_block(page, title, text, s.preformatted_text); };
    const auto rule = [&] {
        page.line(QStringLiteral("<p>"));
        page.line(QStringLiteral("<hr>"));
        page.line(QStringLiteral("<p>"));
    };
    // The first function fills the left cell and the second the right, so "#3" puts the text
    // beside and before the image and "#4" the reverse.
    const auto table = [&](const std::function<void()>& first, const std::function<void()>& second) {
        page.line(table_tag());
        page.line(QStringLiteral("<tr>"));
        write_cell(page, first);
        write_cell(page, second);
        page.line(QStringLiteral("</tr>"));
        page.line(QStringLiteral("</table>"));
    };
    // With text off the image line is always written; with text on but empty, only a known layout
    // "#1" to "#4" writes it.
    if (!s.full_img_use_text || text.isEmpty()) {
        // With text on, an unknown layout writes no image line at all.
        const bool known = layout == QLatin1String("#1") || layout == QLatin1String("#2") ||
                           layout == QLatin1String("#3") || layout == QLatin1String("#4");
        if (!s.full_img_use_text || known)
            image();
    } else if (layout == QLatin1String("#1")) {
        image();
        rule();
        textBlock();
    } else if (layout == QLatin1String("#2")) {
        textBlock();
        rule();
        image();
    } else if (layout == QLatin1String("#3")) {
        table(textBlock, image);
    } else if (layout == QLatin1String("#4")) {
        table(image, textBlock);
    }
}

} // namespace

bool create_full_img_page(PageRun& run, QString& page_ref, const QString& image_ref, const QString& image_path)
{
    const Settings& s = settings();
    // With full-image pages off, or a picture that is not GIF or JPG, the link goes straight to
    // the image and no page is written; true lets the run go on.
    if (!s.full_img_with_options || !is_gif_or_jpg(image_ref)) {
        page_ref = image_ref;
        return true;
    }
    const QString directory = platform::split_file_path(image_path).directory;
    // A declined prompt also returns true and leaves page_ref as the caller passed it.
    if (!askForImagePage(run, image_path))
        return true;
    const PagePrompt& prompt = run.prompt();

    // A bare name has no folder of its own: its page is drawn in the run's.
    const QString name =
        ask_html_file_name(QString(), image_path, directory.isEmpty() ? run.folder() : directory);
    page_ref = name;
    const QString page_path = platform::joinPath(directory, name);
    QString error;
    // The page gets a delete line and a copy line, and the image a copy line; each result goes to
    // failScript with the error that add left in the shared string.
    run.failScript(run.scripts().add_delete_line(page_path, &error), error);
    run.failScript(run.scripts().add_copy_line(page_path, &error), error);
    run.failScript(run.scripts().add_copy_line(image_path, &error), error);
    run.listFile(page_path);

    TextFile page;
    page.line(QStringLiteral("<html>"));
    page.line(QStringLiteral("<title>%1</title>").arg(prompt.titleTagHtml()));
    page.line(s.use_background_image ? run.backgroundBody(directory) : body_tag());
    write_banner(page, prompt.top_banner_ref, s.top_banner_link);

    // The folder and the image reference are joined with no separator added here; the result keys
    // the stored title and text.
    const QString key = directory + image_ref;
    const QString title = s.file_title ? associated_title(key) : prompt.o_title.text;
    page.line(QStringLiteral("<center><strong><h1>%1</h1></strong></center>")
                  .arg(s.file_title ? title : prompt.titleHtml()));
    page.line(QStringLiteral("<p>"));
    // The title is stored unless the prompt's default box is set or the key already contains it:
    // for a key ending "sunset.jpg" the title "sunset" is not stored.
    if (!prompt.o_default.value && !key.contains(title))
        store_associated_title(key, title);

    // A picture whose size cannot be read is written with height and width 0.
    const QSize size = image_pixel_size(image_path).value_or(QSize(0, 0));
    ImagePlace place;
    place.location = s.full_img_location;
    const QString imageLine = located_image(place, html_address(image_ref), platform::strForm(size.height()),
                                            platform::strForm(size.width()));
    writeImageAndText(page, imageLine, title, key);
    write_builtin_foot(page, prompt);
    // Only here can the result be false, when savePage reports that the page was not saved.
    return run.savePage(page, page_path);
}

} // namespace mosaicon
