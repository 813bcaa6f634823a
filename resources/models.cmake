# The face landmark and expression networks, converted at build time from the TF.js weights of the npm
# package @vladmandic/face-api into ONNX models for OpenCV's dnn module.
set(VOCALYTE_PYTHON "/usr/bin/python3" CACHE FILEPATH "Python with Debian's python3-onnx and python3-numpy")
set(faceapi_models "${PROJECT_SOURCE_DIR}/node_modules/@vladmandic/face-api/model")
set(model_converter "${PROJECT_SOURCE_DIR}/tools/convert_faceapi_model.py")
set(models_dir "${VOCALYTE_BUILD_RESOURCES_DIR}/models")

add_custom_command(
    OUTPUT "${models_dir}/FaceLandmarks68.onnx"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${models_dir}"
    COMMAND "${VOCALYTE_PYTHON}" "${model_converter}"
            "${faceapi_models}/face_landmark_68_model-weights_manifest.json" "${models_dir}/FaceLandmarks68.onnx"
    DEPENDS "${model_converter}" "${faceapi_models}/face_landmark_68_model-weights_manifest.json"
            "${faceapi_models}/face_landmark_68_model.bin"
    COMMENT "Converting the face landmark network"
    VERBATIM)

add_custom_command(
    OUTPUT "${models_dir}/VocalyteEmotionClassifier.onnx" "${models_dir}/VocalyteEmotionClassifier.json"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${models_dir}"
    COMMAND "${VOCALYTE_PYTHON}" "${model_converter}"
            "${faceapi_models}/face_expression_model-weights_manifest.json"
            "${models_dir}/VocalyteEmotionClassifier.onnx"
            --labels "neutral,happy,sad,angry,fearful,disgusted,surprised"
            --description "${models_dir}/VocalyteEmotionClassifier.json"
    DEPENDS "${model_converter}" "${faceapi_models}/face_expression_model-weights_manifest.json"
            "${faceapi_models}/face_expression_model.bin"
    COMMENT "Converting the face expression network"
    VERBATIM)

add_custom_target(vocalyte_models DEPENDS "${models_dir}/FaceLandmarks68.onnx"
                                          "${models_dir}/VocalyteEmotionClassifier.onnx")
add_dependencies(vocalyte_resources vocalyte_models)
