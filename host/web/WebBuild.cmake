# The browser build, included by the top-level CMakeLists.txt under Emscripten. It makes velmora.js
# and velmora.wasm and, beside them, the whole site (the page, its script, the service worker, the
# manifest and the pack) in ${CMAKE_BINARY_DIR}/site.

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/web/*.cpp)
add_executable(velmora_web ${WEB_SOURCES})
set_target_properties(velmora_web PROPERTIES OUTPUT_NAME velmora SUFFIX .js)
target_link_libraries(velmora_web PRIVATE velmora_host_common)
target_include_directories(velmora_web PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(velmora_web PRIVATE VELMORA_VERSION="${PROJECT_VERSION}")
# A module the page starts itself once the pack is in its memory file system; no eval of any kind,
# so that the page's Content-Security-Policy can forbid it; memory that grows with the pictures.
# 3.1.6 spells the stack size TOTAL_STACK.
target_link_options(velmora_web PRIVATE
    -sMODULARIZE=1 -sEXPORT_NAME=createVelmora -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0
    -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sEXIT_RUNTIME=0 -sFILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
    "-sEXPORTED_FUNCTIONS=['_malloc','_free']")

# The site: the page's own files, the module, the pack and its index, the manifest and the service
# worker stamped with this build's version.
set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/web/page/*)
file(GLOB_RECURSE WEB_PACK_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
find_program(NODE_EXECUTABLE node REQUIRED)
add_custom_command(
    OUTPUT ${WEB_SITE}/index.html ${WEB_SITE}/sw.js
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/make-site.mjs
            --page ${CMAKE_SOURCE_DIR}/host/web/page --assets ${CMAKE_SOURCE_DIR}/assets
            --module $<TARGET_FILE_DIR:velmora_web>/velmora.js --out ${WEB_SITE}
    DEPENDS velmora_web ${WEB_PAGE_FILES} ${WEB_PACK_FILES} ${CMAKE_SOURCE_DIR}/tools/web/make-site.mjs
    COMMENT "Assembling the site in ${WEB_SITE}"
    VERBATIM)
add_custom_target(velmora_site ALL DEPENDS ${WEB_SITE}/index.html)
