# tavrix_generate_models(SCHEMA <file> TARGET <target>)
# Generates the model classes of a schema (see README.md in this folder) into
# <build>/generated and adds the generated source to the target. The list of
# generated files is taken from the generator at configure time; editing the
# schema re-runs the configure step.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(tavrix_generate_models)
  cmake_parse_arguments(G "" "SCHEMA;TARGET" "" ${ARGN})
  get_filename_component(stem ${G_SCHEMA} NAME_WE)
  set(generator ${PROJECT_SOURCE_DIR}/protocol/codegen/gen_models.py)
  set(out_dir ${PROJECT_BINARY_DIR}/generated)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${generator} ${G_SCHEMA} ${out_dir} --list
    OUTPUT_VARIABLE outputs OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gen_models.py failed on ${G_SCHEMA}: ${error}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${G_SCHEMA} ${generator})
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${generator} ${G_SCHEMA} ${out_dir}
    DEPENDS ${G_SCHEMA} ${generator}
    COMMENT "Generating models from ${G_SCHEMA}"
    VERBATIM)
  # The rule lives in this folder; the target that compiles the source may be
  # defined elsewhere, so it waits for this one.
  add_custom_target(tavrix_models_${stem} DEPENDS ${outputs})
  add_dependencies(${G_TARGET} tavrix_models_${stem})
  list(FILTER outputs INCLUDE REGEX "\\.cpp$")
  set_source_files_properties(${outputs} TARGET_DIRECTORY ${G_TARGET} PROPERTIES GENERATED TRUE)
  target_sources(${G_TARGET} PRIVATE ${outputs})
  target_include_directories(${G_TARGET} PUBLIC ${out_dir})
endfunction()
