// A page opened in a real browser: the distribution's headless Chromium.
//
// `render_page` loads a local HTML file and gives back the DOM as the
// browser built it (--dump-dom) and the console messages the page caused,
// taken from the browser's own log on standard error (--enable-logging=stderr
// --v=0 writes each as a line with ":CONSOLE"). A missing or failing browser
// throws std::runtime_error, so a test that needs it fails, never skips.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct RenderedPage {
    std::string dom;
    std::vector<std::string> console;  // one log line per console message
    std::string log;                   // everything the browser wrote to standard error
};

// `width` > 0 opens it in a window that many CSS pixels wide (900 high), as
// a phone (390) or a desktop (1280) shows it.
RenderedPage render_page(const std::string& html_path, int width = 0);

// How wide the page at `html_path` lays out (its root's scrollWidth) in a
// frame `width` CSS pixels wide: more than `width` is a horizontal scroll.
// (Headless Chromium opens no window narrower than 500 pixels, so a phone's
// width is a frame's; a page beside the page holds it.)
int laid_out_width(const std::string& html_path, int width);

// The text of every element `<tag class="css_class">` in a serialised DOM,
// in document order, with the references the serialiser writes (&amp; &lt;
// &gt; &quot; &nbsp;) turned back into their characters.
std::vector<std::string> texts_of_class(const std::string& dom, const std::string& tag,
                                        const std::string& css_class);

}  // namespace testing_support
