// Material values, shader defaults and the shaders found by name.
#include <gtest/gtest.h>

#include "platform/render/material.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// Checks how shaders and materials share named values: the library finds shaders by name, a
// material takes over their defaults, and values set on it can be read back by name. The tests
// fetch the library from an engine made afresh for each one, so messages logged by one test do not
// count in another.
class MaterialTest : public ::testing::Test {
protected:
    ShaderLibrary& shaders() { return engine.system<ShaderLibrary>(); }
    Engine engine;
};

TEST_F(MaterialTest, ShadersAreFoundByNameWithTheirParameters) {
    struct Row {
        const char* shader;
        const char* parameter;
        ShaderParameterType type;
    };
    // The names are spelled out as text because the lookup goes by string; renaming a shader or
    // parameter breaks a row here.
    const Row rows[] = {
        {"Image Effects/Night Vision", "lum", ShaderParameterType::vector},
        {"Image Effects/Night Vision", "noiseFactor", ShaderParameterType::number},
        {"Image Effects/Night Vision", "time", ShaderParameterType::number},
        {"Standard", "color", ShaderParameterType::color},
        {"Unlit", "mainTexture", ShaderParameterType::texture},
        {"Sky", "exposure", ShaderParameterType::number},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.shader) + " " + row.parameter);
        ShaderRef shader = shaders().find(row.shader);
        // Stops this test before a missing shader is dereferenced; the parameter gets the same
        // guard.
        ASSERT_NE(shader, nullptr);
        const ShaderParameter* p = shader->parameter(row.parameter);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->type, row.type);
    }
}

TEST_F(MaterialTest, AnUnknownShaderIsNullAndLoggedOnce) {
    EXPECT_EQ(shaders().find("Image Effects/Thermal"), nullptr);
    EXPECT_EQ(shaders().find("Image Effects/Thermal"), nullptr);
    int mentions = 0;
    // Each comparison adds 0 or 1, so this counts the log lines naming the shader. Two failed
    // lookups must leave one.
    for (const auto& line : engine.log().lines()) mentions += line.text.find("Thermal") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(MaterialTest, AMaterialStartsFromItsShadersDefaults) {
    Material mat(shaders().find(ShaderLibrary::nightVision));
    EXPECT_TRUE(mat.hasFloat("noiseFactor"));
    EXPECT_FLOAT_EQ(mat.getFloat("noiseFactor"), 0.005f);
    EXPECT_TRUE(mat.hasFloat("time"));
    EXPECT_TRUE(mat.hasVector("lum"));
    // A name answers only to its own kind, so a has-check also tells a number from a vector.
    EXPECT_FALSE(mat.hasFloat("lum")) << "lum is four numbers, not one";
}

TEST_F(MaterialTest, NamedValuesReadBackAndUnsetOnesReadZero) {
    Material mat(shaders().find("Standard"));
    mat.setFloat("noiseFactor", 0.02f);
    mat.setVector("lum", Vec4(0.8f));
    mat.setColor("tint", Color{0.2f, 0.4f, 0.6f, 1.0f});
    const TextureRef grass = makeTexture("grass", 64, 64);
    mat.setTexture("mainTexture", grass);

    EXPECT_FLOAT_EQ(mat.getFloat("noiseFactor"), 0.02f);
    EXPECT_EQ(mat.getVector("lum"), Vec4(0.8f));
    EXPECT_EQ(mat.getVector("tint"), Vec4(0.2f, 0.4f, 0.6f, 1.0f)) << "colours and vectors share names";
    EXPECT_EQ(mat.getTexture("mainTexture"), grass);
    EXPECT_FALSE(mat.hasFloat("missing"));
    // An unset name reads the same as a stored zero; only the has-check tells the two apart.
    EXPECT_FLOAT_EQ(mat.getFloat("missing"), 0.0f);
    EXPECT_EQ(mat.getVector("missing"), Vec4(0.0f));
    EXPECT_EQ(mat.getTexture("missing"), nullptr);
}

TEST_F(MaterialTest, ACopyIsIndependent) {
    Material original(shaders().find(ShaderLibrary::nightVision));
    Material copy = original;
    copy.setFloat("time", 3.0f);
    // The original still reads its default of 0 after the copy is set to 3, so the values are not
    // shared, although both point to the same shader.
    EXPECT_FLOAT_EQ(original.getFloat("time"), 0.0f);
    EXPECT_EQ(copy.shader(), original.shader());
}

TEST_F(MaterialTest, ChangingTheShaderKeepsValuesAndAddsItsDefaults) {
    // The value is set while there is no shader at all, so setShader must fill in defaults without
    // overwriting what is already there.
    Material mat;
    mat.setFloat("smoothness", 0.9f);
    mat.setShader(shaders().find("Standard"));
    EXPECT_FLOAT_EQ(mat.getFloat("smoothness"), 0.9f);
    EXPECT_EQ(mat.getColor("color"), Color::white);
}

}  // namespace
}  // namespace tl
