#include "Map/MapWriting.h"

#include "Utils/FileUtils.h"
#include "Utils/SafeFile.h"
#include "Utils/XmlEscape.h"

#include <cstdio>
#include <filesystem>

#include <locale>
#include <sstream>

namespace Map {

std::string FormatFloat(float value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(6);
    out << value;
    return out.str();
}

std::string Attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + EscapeXmlAttribute(value) + "\"";
}

std::string Attribute(const char* name, float value)
{
    return Attribute(name, FormatFloat(value));
}

std::string Attribute(const char* name, int value)
{
    return Attribute(name, std::to_string(value));
}

bool WriteFileReplacing(const std::string& path, const std::string& text)
{
    // Only a regular file or a new one: the rename would put the map in place
    // of a FIFO or a device node, and writing the temporary file could wait
    // on one for ever.
    if (FileUtils::CheckRegularFile(path) == FileUtils::ReadStatus::NotRegular) {
        fprintf(stderr, "ERROR: cannot write map file %s: it is not a regular file\n", path.c_str());
        return false;
    }
    // The rename replaces the old file in one step, so no moment is left with neither file.
    return SafeFile::Replace(path, text);
}

}  // namespace Map
