# The one scratch data folder (TempFolder) as a library of its own, so the benchmarks and fuzz targets
# use it without the rest of what the tests share; made once, by whichever tree comes first.
if(NOT TARGET vorpelund_temp_folder)
    add_library(vorpelund_temp_folder STATIC ${CMAKE_CURRENT_LIST_DIR}/temp_folder.cpp)
    target_compile_definitions(vorpelund_temp_folder PRIVATE VORPELUND_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
