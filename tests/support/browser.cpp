/*
 * Runs Chromium as a child process on a local page and reads the result back from what it wrote.
 * render_page does the launch, collects standard output as the DOM and standard error as the log,
 * and throws unless the browser exits with status 0 and a DOM. laid_out_width builds on it: it
 * writes a small page that frames the one under test, lets a script there record the width as
 * text, and picks that text out of the dumped DOM with texts_of_class.
 */
#include "tests/support/browser.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tests/support/board_dir.h"
#include "tests/support/program_run.h"

namespace testing_support {

namespace {

std::string browser_path() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (::access(candidate, X_OK) == 0) return candidate;
    }
    throw std::runtime_error("no headless Chromium: install the package chromium (.ci/run does)");
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    // Stepping over the inserted text keeps it from being searched again, so a replacement that
    // contains `from` cannot loop.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

RenderedPage render_page(const std::string& html_path, int width) {
    const std::string browser = browser_path();
    // It lives until this function returns, by which time waitpid has seen the browser end, so the
    // directory is not removed under a running browser.
    const BoardDir profile;  // a fresh profile: no state of an earlier run
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (out == nullptr || err == nullptr) throw std::runtime_error("tmpfile failed");
    std::vector<std::string> args{browser, "--headless", "--no-sandbox", "--disable-gpu",
                                  "--no-first-run", "--enable-logging=stderr", "--v=0",
                                  "--user-data-dir=" + profile.path(), "--hide-scrollbars",
                                  // a test's page may look into a page it frames
                                  "--allow-file-access-from-files"};
    if (width > 0) args.push_back("--window-size=" + std::to_string(width) + ",900");
    args.push_back("--dump-dom");
    args.push_back("file://" + html_path);
    // These pointers lead into the strings of args, so args must not change between here and
    // execv. The null pointer at the end is how execv finds the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The output goes to files, not pipes: the parent reads only after waitpid, and a full
        // pipe would leave the browser and the parent waiting for each other.
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        execv(browser.c_str(), argv.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers it
        // copied from the test process, and the parent sees 127 as a failed browser.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RenderedPage page{file_contents(out), {}, file_contents(err)};
    std::fclose(out);
    std::fclose(err);
    // Death by a signal, a non-zero status and an empty DOM all count as failure, and the log goes
    // into the message.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || page.dom.empty()) {
        throw std::runtime_error("the browser failed on " + html_path + ":\n" + page.log);
    }
    for (const std::string& line : lines_ending_in(page.log, "\n")) {
        if (line.find(":CONSOLE") != std::string::npos) page.console.push_back(line);
    }
    return page;
}

int laid_out_width(const std::string& html_path, int width) {
    const std::size_t slash = html_path.rfind('/');
    // The wrapper sits beside the page so that a bare file name works as the frame's source: for
    // "/tmp/x/a.html" it is "/tmp/x/laid-out-width.html" with the source "a.html".
    const std::string wrapper = html_path.substr(0, slash + 1) + "laid-out-width.html";
    const std::string w = std::to_string(width);
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the browser opens it.
    std::ofstream(wrapper, std::ios::binary)
        << ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>width</title></head>"
            "<body style=\"margin: 0\"><iframe id=\"page\" src=\"" +
            html_path.substr(slash + 1) + "\" style=\"width: " + w +
            "px; height: 900px; border: 0\"></iframe><script>"
            "var f = document.getElementById('page');"
            "f.addEventListener('load', function () {"
            "var p = document.createElement('pre'); p.className = 'width';"
            "p.textContent = f.contentDocument.documentElement.scrollWidth;"
            "document.body.appendChild(p); });</script></body></html>");
    const RenderedPage page = render_page(wrapper, width);
    std::remove(wrapper.c_str());
    const std::vector<std::string> found = texts_of_class(page.dom, "pre", "width");
    // The script's own source also appears in the DOM but holds no literal opening tag of this
    // form, so only the element it adds matches. None means the load listener had not added it
    // when the DOM was dumped.
    if (found.size() != 1)
        throw std::runtime_error("no width from " + html_path + ":\n" + page.log);
    return std::stoi(found[0]);
}

std::vector<std::string> texts_of_class(const std::string& dom, const std::string& tag,
                                        const std::string& css_class) {
    // The match is on the exact text of the tag, so an element with a further class or attribute
    // is not found.
    const std::string open = "<" + tag + " class=\"" + css_class + "\">";
    const std::string close = "</" + tag + ">";
    std::vector<std::string> texts;
    for (std::size_t at = 0; (at = dom.find(open, at)) != std::string::npos;) {
        at += open.size();
        // The nearest closing tag ends the text, so an element must not hold another of the same
        // tag. Markup of other tags inside stays in the result.
        const std::size_t end = dom.find(close, at);
        if (end == std::string::npos) break;
        std::string text = dom.substr(at, end - at);
        replace_all(text, "&nbsp;", "\u00A0");
        replace_all(text, "&lt;", "<");
        replace_all(text, "&gt;", ">");
        replace_all(text, "&quot;", "\"");
        // This one comes last: "&amp;lt;" must turn into the text "&lt;", and decoding the
        // ampersand first would turn it into "<".
        replace_all(text, "&amp;", "&");
        texts.push_back(std::move(text));
        at = end;
    }
    return texts;
}

}  // namespace testing_support
