# The browser build's program: included by src/app/CMakeLists.txt when
# configured with emcmake. Writes tombola.js, tombola.wasm and tombola.data;
# scripts/web/build puts the page (index.html, manifest, service worker)
# beside them.
set(TOMBOLA_WEB_VOICES "" CACHE PATH "Folder of the packed voice clips (<lang>/<what>.ogg)")
set(TOMBOLA_WEB_FONTS "" CACHE PATH "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf")
if(NOT IS_DIRECTORY "${TOMBOLA_WEB_VOICES}" OR NOT IS_DIRECTORY "${TOMBOLA_WEB_FONTS}")
  message(FATAL_ERROR "the web build needs TOMBOLA_WEB_VOICES and TOMBOLA_WEB_FONTS (scripts/web/build sets them)")
endif()

add_executable(tombola web_main.cpp web_app.cpp web_hall_link.cpp web_hall_view.cpp)
target_compile_definitions(tombola PRIVATE TOMBOLA_VERSION="${PROJECT_VERSION}")
target_link_libraries(tombola PRIVATE app_lib engine_net PkgConfig::SDL2 tombola_warnings)
set_target_properties(tombola PROPERTIES SUFFIX ".js")

set(web_dir ${PROJECT_SOURCE_DIR}/web)
target_link_options(tombola PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # A self-built SDL2 calls these from its JavaScript side; the list is read
  # from a file because their names start with $, which no shell leaves alone.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_funcs.json
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"cwrap\",\"UTF8ToString\",\"FS\"]"
  # The hall link hands its line back to the program through the heap.
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\"]"
  -sENVIRONMENT=web -sUSE_SDL=0
  "SHELL:--pre-js ${web_dir}/pre.js"
  # Packed at the paths the desktop code looks in. SHELL: keeps CMake from
  # folding the repeated flag into one.
  "SHELL:--preload-file ${TOMBOLA_WEB_VOICES}@/voices"
  "SHELL:--preload-file ${TOMBOLA_WEB_FONTS}@/usr/share/fonts/truetype/dejavu"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
)
set_property(TARGET tombola APPEND PROPERTY LINK_DEPENDS ${web_dir}/pre.js)
