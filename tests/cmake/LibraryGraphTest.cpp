// The libraries of the project link one another without a cycle: the engine stands on
// nothing of the app, the astronomy core on nothing of the app above it, and no source
// includes a header of a library that its own library does not link (the include path is
// the repository root, so the compiler alone would not notice). The graph is the one
// configured for this build (solar-libraries.txt and solar-library-sources.txt, written by
// cmake/Project.cmake).

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Library name -> the project libraries it links directly.
using Graph = std::map<std::string, std::vector<std::string>>;

// Lines "name: dep dep ...".
Graph ParseGraph(std::istream& in) {
    Graph graph;
    std::string line;
    while (std::getline(in, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::vector<std::string>& deps = graph[line.substr(0, colon)];
        std::istringstream rest(line.substr(colon + 1));
        for (std::string dep; rest >> dep;) deps.push_back(dep);
    }
    return graph;
}

Graph ParseGraph(const std::string& text) {
    std::istringstream in(text);
    return ParseGraph(in);
}

// The strongly connected sets of more than one library, and the libraries that link
// themselves (Tarjan's algorithm); each set sorted, the sets in order of their first name.
std::vector<std::vector<std::string>> Cycles(const Graph& graph) {
    std::map<std::string, int> index;
    std::map<std::string, int> low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> cycles;
    int next = 0;

    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        bool selfLoop = false;
        auto it = graph.find(v);
        if (it != graph.end()) {
            for (const std::string& w : it->second) {
                if (w == v) selfLoop = true;
                if (!index.contains(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.contains(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1 || selfLoop) {
            std::sort(component.begin(), component.end());
            cycles.push_back(component);
        }
    };
    for (const auto& [name, deps] : graph) {
        if (!index.contains(name)) visit(name);
    }
    std::sort(cycles.begin(), cycles.end());
    return cycles;
}

// Every library that name links, directly or through others.
std::set<std::string> Closure(const Graph& graph, const std::string& name) {
    std::set<std::string> seen;
    std::vector<std::string> queue{name};
    while (!queue.empty()) {
        const std::string current = queue.back();
        queue.pop_back();
        auto it = graph.find(current);
        if (it == graph.end()) continue;
        for (const std::string& dep : it->second) {
            if (seen.insert(dep).second) queue.push_back(dep);
        }
    }
    return seen;
}

// The headers of the project that a file includes ("app/..." and "engine/..." paths).
std::vector<std::string> ProjectIncludes(const std::string& path) {
    static const std::regex include(R"re(^\s*#\s*include\s*"((app|engine)/[^"]+)")re");
    std::vector<std::string> found;
    std::ifstream in(path);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, include)) found.push_back(match[1]);
    }
    return found;
}

std::string WithoutExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

std::string Describe(const std::vector<std::vector<std::string>>& cycles) {
    std::string text;
    for (const auto& cycle : cycles) {
        text += "\n  {";
        for (size_t i = 0; i < cycle.size(); ++i) text += (i > 0 ? ", " : "") + cycle[i];
        text += "}";
    }
    return text;
}

std::vector<std::string> WithPrefix(const std::set<std::string>& names, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& name : names) {
        if (name.starts_with(prefix)) found.push_back(name);
    }
    return found;
}

struct CycleCase {
    std::string name;
    std::string graph;
    std::vector<std::vector<std::string>> cycles;
};

class CycleFinder : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleFinder, FindsEveryStronglyConnectedSet) {
    EXPECT_EQ(Cycles(ParseGraph(GetParam().graph)), GetParam().cycles);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CycleFinder,
    ::testing::Values(CycleCase{"Empty", "", {}},
                      CycleCase{"Chain", "a: b\nb: c\nc:\n", {}},
                      CycleCase{"Diamond", "a: b c\nb: d\nc: d\nd:\n", {}},
                      CycleCase{"TwoLibrariesLinkEachOther", "a: b\nb: a\n", {{"a", "b"}}},
                      CycleCase{"SelfLink", "a: a\n", {{"a"}}},
                      CycleCase{"LongLoopBesideALeaf", "core:\nx: y core\ny: z\nz: x\n", {{"x", "y", "z"}}},
                      CycleCase{"TwoSeparateLoops", "a: b\nb: a\nc: d\nd: c e\ne:\n", {{"a", "b"}, {"c", "d"}}},
                      // The knot the astronomy core once was: the core and the libraries it wired.
                      CycleCase{"CoreLinkingWhatStandsOnIt",
                                "app_astro: engine_scene app_line app_tour\napp_line: app_astro engine_render\n"
                                "app_tour: app_astro\nengine_render: engine_scene\nengine_scene:\n",
                                {{"app_astro", "app_line", "app_tour"}}}),
    Testing::CaseName());

class ConfiguredGraph : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(SOLAR_BUILD_DIR) + "/solar-libraries.txt");
        ASSERT_TRUE(in) << "no solar-libraries.txt in " << SOLAR_BUILD_DIR << " (configure the build first)";
        graph = ParseGraph(in);
        std::ifstream sourcesIn(std::string(SOLAR_BUILD_DIR) + "/solar-library-sources.txt");
        ASSERT_TRUE(sourcesIn) << "no solar-library-sources.txt in " << SOLAR_BUILD_DIR;
        sources = ParseGraph(sourcesIn);
        ASSERT_FALSE(sources["app_astro"].empty());
        // The file lists the libraries this test knows to exist, with what they link.
        ASSERT_TRUE(graph.contains("app_astro"));
        ASSERT_TRUE(graph.contains("engine_scene"));
        ASSERT_TRUE(Closure(graph, "app_astro").contains("engine_scene"));
    }

    Graph graph;
    Graph sources;  // library -> its source files, from the source root
};

TEST_F(ConfiguredGraph, HasNoCycle) {
    const auto cycles = Cycles(graph);
    EXPECT_TRUE(cycles.empty()) << "libraries that link one another in a circle:" << Describe(cycles);
}

TEST_F(ConfiguredGraph, TheAstronomyCoreLinksNothingOfTheAppAboveIt) {
    EXPECT_EQ(WithPrefix(Closure(graph, "app_astro"), "app_"), std::vector<std::string>{});
}

TEST_F(ConfiguredGraph, TheEngineLinksNothingOfTheApp) {
    for (const auto& [name, deps] : graph) {
        if (!name.starts_with("engine_")) continue;
        EXPECT_EQ(WithPrefix(Closure(graph, name), "app_"), std::vector<std::string>{}) << name;
    }
}

// A header belongs to the library whose sources hold the source file of the same name
// beside it; headers without one (plain data types, templates) belong to no library and
// may be included by any.
TEST_F(ConfiguredGraph, EverySourceIncludesOnlyHeadersOfLibrariesItsOwnLinks) {
    std::map<std::string, std::string> owner;  // path without extension -> library
    for (const auto& [library, files] : sources) {
        for (const std::string& file : files) owner[WithoutExtension(file)] = library;
    }
    size_t filesRead = 0;
    for (const auto& [library, files] : sources) {
        const std::set<std::string> linked = Closure(graph, library);
        for (const std::string& file : files) {
            const std::string stem = WithoutExtension(file);
            for (const std::string& own : {file, stem + ".h"}) {
                const std::string path = std::string(SOLAR_SOURCE_DIR) + "/" + own;
                if (!std::ifstream(path)) continue;
                ++filesRead;
                for (const std::string& header : ProjectIncludes(path)) {
                    auto it = owner.find(WithoutExtension(header));
                    if (it == owner.end() || it->second == library) continue;
                    EXPECT_TRUE(linked.contains(it->second))
                        << own << " (" << library << ") includes " << header << " of " << it->second
                        << ", which " << library << " does not link";
                }
            }
        }
    }
    EXPECT_GT(filesRead, sources["app_astro"].size());
}

}  // namespace
