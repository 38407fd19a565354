# minizip (its unzip) and expat, which read workbook files, as the imported
# targets minizip::minizip and expat::expat. Natively Debian's libminizip-dev
# and libexpat1-dev. For Windows the static libraries that scripts/setup
# builds from Debian's source packages into build/, minizip's with Debian's
# static zlib for mingw-w64.
if(CMAKE_CROSSCOMPILING)
  set(MINIZIP_PREFIX "${PROJECT_SOURCE_DIR}/build/mingw-minizip" CACHE PATH "minizip built for Windows by scripts/setup")
  set(EXPAT_PREFIX "${PROJECT_SOURCE_DIR}/build/mingw-expat" CACHE PATH "expat built for Windows by scripts/setup")
  set(prefixes NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_path(MINIZIP_INCLUDE_DIR minizip/unzip.h PATHS "${MINIZIP_PREFIX}/include" ${prefixes})
  find_library(MINIZIP_LIBRARY libminizip.a PATHS "${MINIZIP_PREFIX}/lib" ${prefixes})
  find_path(EXPAT_INCLUDE_DIR expat.h PATHS "${EXPAT_PREFIX}/include" ${prefixes})
  find_library(EXPAT_LIBRARY libexpat.a PATHS "${EXPAT_PREFIX}/lib" ${prefixes})
  find_library(MINIZIP_ZLIB libz.a REQUIRED)
  # expat's header declares its functions as imported from a DLL unless told otherwise.
  set(EXPAT_DEFINITIONS XML_STATIC)
else()
  find_path(MINIZIP_INCLUDE_DIR minizip/unzip.h)
  find_library(MINIZIP_LIBRARY minizip)
  find_path(EXPAT_INCLUDE_DIR expat.h)
  find_library(EXPAT_LIBRARY expat)
  set(MINIZIP_ZLIB "")  # the shared library brings its own
  set(EXPAT_DEFINITIONS "")
endif()
if(NOT MINIZIP_INCLUDE_DIR OR NOT MINIZIP_LIBRARY OR NOT EXPAT_INCLUDE_DIR OR NOT EXPAT_LIBRARY)
  message(FATAL_ERROR "minizip or expat not found: run scripts/setup")
endif()

add_library(minizip::minizip UNKNOWN IMPORTED)
set_target_properties(minizip::minizip PROPERTIES
  IMPORTED_LOCATION "${MINIZIP_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${MINIZIP_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${MINIZIP_ZLIB}")
add_library(expat::expat UNKNOWN IMPORTED)
set_target_properties(expat::expat PROPERTIES
  IMPORTED_LOCATION "${EXPAT_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${EXPAT_INCLUDE_DIR}"
  INTERFACE_COMPILE_DEFINITIONS "${EXPAT_DEFINITIONS}")
