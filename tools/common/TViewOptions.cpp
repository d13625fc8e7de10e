// SPDX-License-Identifier: MIT
#include "tools/common/TViewOptions.h"

#include <strings.h>

#include <optional>

#include "lumento/platform/app/WindowScale.h"
#include "tools/common/ECommandLineError.h"
#include "tools/common/OptionValues.h"
#include "tools/common/TCommandLine.h"

namespace Lumento {

// Turns the viewer's arguments into a TViewOptions, or raises ECommandLineError at the first thing
// it cannot act on. TCommandLine sorts the arguments by the table of options; the checks then go
// from the file name through the single values to the pairs that exclude each other. Help and
// version return before FILE is demanded, so they work without one and leave the other fields at
// their defaults. The usage text is a fixed string beside the parser.
TViewOptions ParseViewOptions(const std::vector<std::string>& arguments)
{
    // Entries marked false are plain switches, asked for with Has; the others carry a value, which
    // Value fetches below.
    const TCommandLine line(arguments,
        { { "help", false }, { "version", false }, { "snapshot" }, { "hover" }, { "press" }, { "scale" },
            { "accessibility-tree", false }, { "fill" } });
    TViewOptions options;
    // Help is tested first, so with both --help and --version only Help is set.
    if (line.Has("help")) {
        options.Help = true;
        return options;
    }
    if (line.Has("version")) {
        options.Version = true;
        return options;
    }
    const auto& positional = line.Positional();
    if (positional.empty())
        throw ECommandLineError("give the stored-form FILE to show");
    if (positional.size() > 1)
        throw ECommandLineError("one FILE only, got '" + positional[0] + "' and '" + positional[1] + "'");
    options.FormFile = positional.front();
    // The name is checked here, so a wrong extension is reported before the form is read or
    // painted.
    if (const auto value = line.Value("snapshot")) {
        if (!HasPngExtension(*value))
            throw ECommandLineError(
                "--snapshot writes a PNG file: give a name ending in .png, not '" + *value + "'");
        options.SnapshotFile = *value;
    }
    // Without --scale the field stays 0, which lies outside the accepted range and so can stand
    // for "not chosen".
    if (const auto value = line.Value("scale")) {
        const std::optional<float> scale = ParseScaleOverride(*value);
        if (!scale)
            throw ECommandLineError(
                "--scale must be a number of device pixels per unit from 0.5 to 8, not '" + *value + "'");
        options.Scale = *scale;
    }
    options.AccessibilityTree = line.Has("accessibility-tree");
    // This test needs SnapshotFile, so it has to come after the snapshot option has been read.
    if (options.AccessibilityTree && !options.SnapshotFile.empty())
        throw ECommandLineError("--accessibility-tree and --snapshot both replace the window; give one");
    if (const auto value = line.Value("fill"))
        options.Fill = ParseColor("fill", *value);
    // An absent option and an empty value both end up as an empty string here; the Has tests below
    // tell them apart, so leaving out --hover is fine and giving it an empty name is an error.
    options.HoverName = line.Value("hover").value_or("");
    options.PressName = line.Value("press").value_or("");
    if (line.Has("hover") && options.HoverName.empty())
        throw ECommandLineError("--hover needs the name of a control");
    if (line.Has("press") && options.PressName.empty())
        throw ECommandLineError("--press needs the name of a control");
    // A held press keeps the pointer on the pressed control.
    if (!options.HoverName.empty() && !options.PressName.empty()
        && strcasecmp(options.HoverName.c_str(), options.PressName.c_str()) != 0)
        throw ECommandLineError(
            "--hover and --press name different controls; the pointer can be over one only");
    // Both names can be set here only when they match without regard to case, such as OkButton and
    // okbutton.
    return options;
}

// Nothing ties this text to the parser: a new option, or another range than 0.5 to 8 for --scale,
// has to be changed in both places. The backdrop colour FF808080 likewise repeats NeutralBackdrop.
const char* ViewUsage()
{
    return R"(Usage: lumento-view [OPTIONS] FILE

Reads a stored form (any class the platform and the Lumento controls register) and
shows it in a window until the window is closed. A form whose own code would give it
its background (it names an OnCreate handler, which the viewer does not run, or a
picture fill that the file does not hold) is drawn on a mid-grey backdrop, on which
light and dark captions both show.

  --snapshot OUT.png    render the form offscreen instead, after loading, and write
                        it as a PNG file; needs no display
  --accessibility-tree   print what screen readers see of the form instead, one line
                        per object (role, name, states, bounds); needs no display
  --hover NAME          put the pointer over the control NAME first
  --press NAME          press the left button on the control NAME and hold it
  --scale S             show or render it at S device pixels per unit (0.5 to 8;
                        a window takes its display's scale without it, a snapshot 1)
                        (with either, the state holds until the pointer moves in
                        the window)
  --fill AARRGGBB       fill the form with this colour, eight hex digits, alpha
                        first, instead of its own fill or the backdrop (FF808080)
  -h, --help            show this help
      --version         show the version

Exit status: 0 on success, 2 for bad options, a file that cannot be read or is not a
well-formed stored form, or an output that cannot be written; 1 for any other failure.
)";
}

} // namespace Lumento
