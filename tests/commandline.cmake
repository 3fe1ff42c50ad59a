# The command-line test runs the built program itself.
target_compile_definitions(tst_commandline PRIVATE
  GRD_APP="$<TARGET_FILE:grd-ktx-setup>" GRD_VERSION="${PROJECT_VERSION}")
add_dependencies(tst_commandline grd-ktx-setup)
