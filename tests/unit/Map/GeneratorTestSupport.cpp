// Out of the header: <regex> is costly to compile, and five test files include it.
#include "GeneratorTestSupport.h"

#include <regex>

std::vector<sf::Vector2f> GeneratorTest::Positions(const std::string& text, const std::string& start)
{
    std::vector<sf::Vector2f> out;
    const std::regex element(start + "[^>]* x=\"([-0-9.e]+)\" y=\"([-0-9.e]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it)
        out.emplace_back(std::stof((*it)[1]), std::stof((*it)[2]));
    return out;
}
