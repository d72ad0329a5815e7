# Every third-party library the project uses, found once here.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(PNG REQUIRED)                         # picture decoding (and writing, in assetgen)
find_package(JPEG REQUIRED)                        # JPEG backdrops
find_package(SQLite3 REQUIRED)                     # the settings store
find_package(pugixml REQUIRED)                     # property-list atlases
find_package(CURL REQUIRED)                        # the HTTP client
find_package(SDL2 REQUIRED)                        # the desktop window and input
find_package(SDL2_mixer REQUIRED)                  # desktop music and effects
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)  # effects decoded ahead, off the frame thread
find_package(OpenGL REQUIRED COMPONENTS EGL)       # EGL contexts (offscreen rendering)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)   # the renderer
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)     # drawing in assetgen
pkg_check_modules(LAME REQUIRED IMPORTED_TARGET lame)       # mp3 encoding in assetgen
find_package(Freetype REQUIRED)                    # glyph rasterising: TrueType labels, assetgen
find_package(Fontconfig REQUIRED)                  # finding system faces by name
find_package(nlohmann_json REQUIRED)               # the desktop host's friends file

if(VANTOREL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VANTOREL_BENCH)
  find_package(benchmark REQUIRED)
endif()

if(VANTOREL_JNI)
  if(NOT DEFINED ENV{JAVA_HOME})
    find_program(JAVAC_EXE javac REQUIRED)
    file(REAL_PATH "${JAVAC_EXE}" _javac_real)
    get_filename_component(_jdk_bin "${_javac_real}" DIRECTORY)
    get_filename_component(_jdk_home "${_jdk_bin}" DIRECTORY)
    set(ENV{JAVA_HOME} "${_jdk_home}")
  endif()
  find_package(Java REQUIRED COMPONENTS Development)
  find_package(JNI REQUIRED)
endif()
