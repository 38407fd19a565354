# libxlsxwriter (with zlib) as the imported target xlsxwriter::xlsxwriter.
# Natively Debian's libxlsxwriter-dev. For Windows the static library that
# scripts/setup builds from Debian's source package into build/, linked with
# Debian's static zlib for mingw-w64.
if(CMAKE_CROSSCOMPILING)
  set(XLSXWRITER_PREFIX "${PROJECT_SOURCE_DIR}/build/mingw-xlsxwriter"
      CACHE PATH "libxlsxwriter built for Windows by scripts/setup")
  find_path(XLSXWRITER_INCLUDE_DIR xlsxwriter.h
            PATHS "${XLSXWRITER_PREFIX}/include" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_library(XLSXWRITER_LIBRARY libxlsxwriter.a
               PATHS "${XLSXWRITER_PREFIX}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_library(XLSXWRITER_ZLIB libz.a REQUIRED)
else()
  find_path(XLSXWRITER_INCLUDE_DIR xlsxwriter.h)
  find_library(XLSXWRITER_LIBRARY xlsxwriter)
  set(XLSXWRITER_ZLIB "")  # the shared library brings its own
endif()
if(NOT XLSXWRITER_INCLUDE_DIR OR NOT XLSXWRITER_LIBRARY)
  message(FATAL_ERROR "libxlsxwriter not found: run scripts/setup")
endif()

add_library(xlsxwriter::xlsxwriter UNKNOWN IMPORTED)
set_target_properties(xlsxwriter::xlsxwriter PROPERTIES
  IMPORTED_LOCATION "${XLSXWRITER_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${XLSXWRITER_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${XLSXWRITER_ZLIB}")
