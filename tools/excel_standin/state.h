#pragma once
// What the stand-in reports of its applications, as JSON (UTF-8), for the
// tests to compare with what the program should have written.
#include <string>
#include <vector>

#include "fakes/excel.h"

namespace standin {

// Where an application's main window is and whether it shows.
struct TWindowPlace {
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    bool visible = false;
};

// One application and its main window.
struct TApplicationView {
    const fakes::TExcelApplication& application;
    TWindowPlace window;
};

// The whole report: the process id; each application's caption, visibility,
// screen, alert and printer switches, standard font size, selection, window
// and workbooks with every sheet's values, formats, alignments, wraps, merged
// areas, borders, fits, diagonals, orientations, font sizes, column widths (in
// characters and in points), row heights and page setup; and the call log.
std::string StateJson(unsigned long processId, const std::vector<TApplicationView>& applications,
                      const std::vector<std::string>& calls);

}  // namespace standin
