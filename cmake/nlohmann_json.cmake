# nlohmann-json (Debian: nlohmann-json3-dev), header-only, as the target
# nlohmann_json::nlohmann_json; nlohmann_json_FOUND says whether it is there.
# The tests read the driver's and the window's JSON with it.
if(CMAKE_CROSSCOMPILING)
  # The Windows build takes Debian's header-only library too, through a folder
  # that holds its headers alone (not the rest of /usr/include).
  find_path(NLOHMANN_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NLOHMANN_JSON_HEADERS)
    set(nlohmann_include "${CMAKE_BINARY_DIR}/nlohmann-json")
    file(MAKE_DIRECTORY "${nlohmann_include}")
    file(CREATE_LINK "${NLOHMANN_JSON_HEADERS}/nlohmann" "${nlohmann_include}/nlohmann" SYMBOLIC)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${nlohmann_include}")
    set(nlohmann_json_FOUND TRUE)
  endif()
else()
  find_package(nlohmann_json 3.2 QUIET)
endif()
