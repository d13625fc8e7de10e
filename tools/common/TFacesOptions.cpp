// SPDX-License-Identifier: MIT
#include "tools/common/TFacesOptions.h"

#include <strings.h>

#include "lumento/ScaledFaceFiles.h"
#include "tools/common/ECommandLineError.h"
#include "tools/common/OptionValues.h"
#include "tools/common/TCommandLine.h"

namespace Lumento {

namespace {

// Turns the tool's arguments into a TFacesOptions, or raises ECommandLineError at the first thing
// that does not fit. ParseFacesOptions lets TCommandLine split the arguments, then converts the
// values and checks them against each other. The order of those steps matters: the class is read
// before the tab position, size and sheet before the scale, and colours and sheet before NAME.
// FaceFileNames later derives the output names from the base and scale stored there.
TFaceClass ParseFaceClass(const std::string& text)
{
    for (const TFaceClass candidate : { TFaceClass::fcButton, TFaceClass::fcTabButton }) {
        const std::string name = FaceClassName(candidate);
        // "TWeb2Button" or "Web2Button", without regard to case.
        if (strcasecmp(text.c_str(), name.c_str()) == 0 || strcasecmp(text.c_str(), name.c_str() + 1) == 0)
            return candidate;
    }
    throw ECommandLineError("unknown class '" + text + "': use TWeb2Button or TWeb2TabButton");
}

std::string ScaleList()
{
    // Scale 1 is put in by hand because ParseFaceScale accepts it apart from the FaceFileScales
    // table.
    std::string list = "1";
    for (const float scale : FaceFileScales) {
        const std::string suffix = ScaledFileName("", scale); // "@1.5x"
        // Cuts off the "@" and the "x": "@1.5x" has five characters, so substr(1, 3) leaves "1.5".
        list += ", " + suffix.substr(1, suffix.size() - 2);
    }
    return list;
}

float ParseFaceScale(const std::string& text)
{
    const float scale = ParseNumber("scale", text);
    if (scale == 1)
        return scale;
    // Exact comparison of floats works here because scales such as 1.25, 1.5 and 2.5 have exact
    // binary values. A scale without one would need the same rounding on both sides.
    for (const float known : FaceFileScales)
        if (scale == known)
            return scale;
    throw ECommandLineError(
        "--scale must be one of the scales LoadBitmaps looks for (" + ScaleList() + "), not '" + text + "'");
}

} // namespace

TFacesOptions ParseFacesOptions(const std::vector<std::string>& arguments)
{
    // The fields are name, takes a value, repeatable. So { "help", false } is a flag, { "width" }
    // takes a value and may be given once, and only "color" may be repeated.
    const TCommandLine line(arguments,
        {
            { "help", false },
            { "version", false },
            { "class" },
            { "width" },
            { "height" },
            { "color", true, true },
            { "xradius" },
            { "yradius" },
            { "tab-position" },
            { "default", false },
            { "caption" },
            { "sheet" },
            { "scale" },
        });
    TFacesOptions options;
    // Returns before any value is converted, so --help works beside a bad --width value. An
    // unknown option has already been refused by the scanner. Help also wins over --version.
    if (line.Has("help")) {
        options.Help = true;
        return options;
    }
    if (line.Has("version")) {
        options.Version = true;
        return options;
    }
    TFaceStyle& style = options.Style;
    if (const auto value = line.Value("class"))
        style.Class = ParseFaceClass(*value);
    if (const auto value = line.Value("width"))
        style.Width = ParseWholeNumber("width", *value, 1, MaxFaceSide);
    if (const auto value = line.Value("height"))
        style.Height = ParseWholeNumber("height", *value, 1, MaxFaceSide);
    if (const auto value = line.Value("xradius"))
        style.XRadius = ParseNumber("xradius", *value);
    if (const auto value = line.Value("yradius"))
        style.YRadius = ParseNumber("yradius", *value);
    // Relies on style.Class being set above. Since the whole line is scanned first, --tab-position
    // may still stand before --class on the command line.
    if (const auto value = line.Value("tab-position")) {
        if (style.Class != TFaceClass::fcTabButton)
            throw ECommandLineError("--tab-position applies to --class TWeb2TabButton only");
        style.TabPosition = ParseSide("tab-position", *value);
    }
    style.Default = line.Has("default");
    if (const auto value = line.Value("caption"))
        style.Caption = *value;

    // Keeps the colours in the order given, which is the order of the sheet's column groups.
    for (const std::string& text : line.Values("color"))
        options.SheetColors.push_back(ParseColor("color", text));
    // Without --color the style's default goes on the list, so the list is never empty and front()
    // below is valid.
    if (options.SheetColors.empty())
        options.SheetColors.push_back(style.Color);
    style.Color = options.SheetColors.front();

    if (const auto value = line.Value("sheet")) {
        if (!HasPngExtension(*value))
            throw ECommandLineError(
                "--sheet writes a PNG file: give a name ending in .png, not '" + *value + "'");
        options.SheetFile = *value;
    }
    // Must follow the width, height and sheet, as it is checked against all three. Without --scale
    // no size check is needed here, because both sides are already limited to MaxFaceSide.
    if (const auto value = line.Value("scale")) {
        options.Scale = ParseFaceScale(*value);
        // An explicit --scale 1 is accepted together with --sheet.
        if (!options.SheetFile.empty() && options.Scale != 1)
            throw ECommandLineError("--scale paints the faces; the --sheet is drawn at scale 1");
        const std::string& text = *value;
        // The limit holds for device pixels as well as units: with a limit of 2048, a width of
        // 1000 at scale 2 passes as 2000, while 1100 becomes 2200 and is refused. A side exactly
        // at the limit passes.
        if (static_cast<float>(style.Width) * options.Scale > MaxFaceSide
            || static_cast<float>(style.Height) * options.Scale > MaxFaceSide)
            throw ECommandLineError("at --scale " + text + " the faces would be more than "
                + std::to_string(MaxFaceSide) + " device pixels a side; give a smaller size");
    }
    const auto& positional = line.Positional();
    if (positional.size() > 1)
        throw ECommandLineError("one NAME only, got '" + positional[0] + "' and '" + positional[1] + "'");
    // NAME may be left out only when a sheet is asked for; OutputBase is then not set here.
    if (positional.empty() && options.SheetFile.empty())
        throw ECommandLineError("give a NAME for the faces, or --sheet FILE.png");
    if (!positional.empty()) {
        std::string base = positional.front();
        // LoadBitmaps is given NAME.png; accept that spelling here too.
        if (HasPngExtension(base))
            base.resize(base.size() - 4);
        // Tested after the extension is cut, since the cut can leave nothing, or only a folder
        // with its slash.
        if (base.empty() || base.back() == '/')
            throw ECommandLineError("NAME must name a file, not '" + positional.front() + "'");
        // Applies whenever a NAME is given, even beside --sheet, because the face files have room
        // for one colour only.
        if (options.SheetColors.size() > 1)
            throw ECommandLineError("the faces take one --color; several are for --sheet alone");
        options.OutputBase = base;
    }
    return options;
}

// The defaults, limits and scales in this text are written out by hand, so a change to TFaceStyle,
// MaxFaceSide or FaceFileScales has to be repeated here.
const char* FacesUsage()
{
    return R"(Usage: lumento-faces [OPTIONS] NAME
       lumento-faces [OPTIONS] --sheet FILE.png [NAME]

Paints a glossy button offscreen and writes its normal, over and down faces as
straight-alpha PNG files NAME.png, NAME-over.png and NAME-down.png, the names that
LoadBitmaps("NAME.png") reads. With a caption the faces carry it as the button
shows it in each state.

  --class CLASS         TWeb2Button (default) or TWeb2TabButton
  --width N             face width in units (pixels at scale 1), 1 to 2048 (default 121)
  --height N            face height in units, 1 to 2048 (default 33)
  --color AARRGGBB      base colour, eight hex digits, alpha first (default FF7FE0F8);
                        repeat it to put several colours on the sheet
  --xradius R           horizontal corner radius (default 12)
  --yradius R           vertical corner radius (default 12)
  --tab-position SIDE   top (default), left, bottom or right; TWeb2TabButton only
  --default             paint the default button's white border
  --caption TEXT        caption drawn on the faces (default: none)
  --scale S             paint the faces for display scale S (1 (default), 1.25, 1.5,
                        1.75, 2, 2.5, 3 or 4), at S device pixels per unit, into
                        NAME@Sx.png, NAME-over@Sx.png and NAME-down@Sx.png
  --sheet FILE.png      write a labelled contact sheet of every state of every class
                        and tab position, for each --color
  -h, --help            show this help
      --version         show the version

Two outputs that name one file (--sheet NAME.png NAME) are refused.

Exit status: 0 on success, 2 for bad options or an output that cannot be written
(nothing is left half-written), 1 for any other failure.
)";
}

TFaceFileNames FaceFileNames(const TFacesOptions& options)
{
    const std::string& base = options.OutputBase;
    return { ScaledFileName(base + ".png", options.Scale), ScaledFileName(base + "-over.png", options.Scale),
        ScaledFileName(base + "-down.png", options.Scale) };
}

} // namespace Lumento
